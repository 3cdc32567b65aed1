#include "core/file_facts.h"

#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trelvo2 {
namespace {

// Write permission as the mode bits grant it to this user, so a file made read-only reads so
// even for the superuser.
bool writableByUser(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return st.st_mode & S_IWUSR;
  if (st.st_gid == ::getegid()) return st.st_mode & S_IWGRP;
  return st.st_mode & S_IWOTH;
}

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<FileFacts> fileFacts(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  FileFacts facts;
  facts.size = st.st_size;
  facts.modified = st.st_mtime;
  facts.readOnly = !writableByUser(st);
  facts.hidden = baseName(path).rfind('.', 0) == 0;
  return facts;
}

std::string attributeText(const FileFacts& facts) {
  return std::string(facts.readOnly ? "R" : "-") + "--" + (facts.hidden ? "H" : "-");
}

std::string FindDiskName(const std::string& path) {
  glob_t found{};
  std::string name;
  if (::glob(path.c_str(), GLOB_PERIOD | GLOB_NOESCAPE, nullptr, &found) == 0) {
    for (std::size_t i = 0; i < found.gl_pathc && name.empty(); ++i) {
      const std::string entry = baseName(found.gl_pathv[i]);
      if (entry != "." && entry != "..") name = entry;
    }
  }
  ::globfree(&found);
  return name;
}

}  // namespace trelvo2
