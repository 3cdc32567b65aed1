#include "core/file_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "core/dir_entries.h"

namespace trelvo2 {
namespace {

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool userMayWrite(const std::string& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
  // The superuser passes every access check; a file without any write bit still reads as
  // read-only for it, as the user made it so.
  struct stat st {};
  return ::geteuid() != 0 || (::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) != 0);
}

std::optional<FileFacts> fileFacts(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  FileFacts facts;
  facts.size = st.st_size;
  facts.modified = st.st_mtime;
  facts.readOnly = !userMayWrite(path);
  facts.hidden = baseName(path).rfind('.', 0) == 0;
  return facts;
}

std::optional<DiskStamp> diskStamp(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  constexpr std::int64_t kNsPerSecond = 1'000'000'000;
  return DiskStamp{st.st_size, st.st_mtim.tv_sec * kNsPerSecond + st.st_mtim.tv_nsec};
}

std::string attributeText(const FileFacts& facts) {
  return std::string(facts.readOnly ? "R" : "-") + "--" + (facts.hidden ? "H" : "-");
}

namespace {

// Whether name matches pattern, where only * (any run) and ? (any one byte) are wildcards:
// brackets and backslashes are ordinary characters of a file name. The usual backtrack to the
// last star keeps it linear in practice.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::string FindDiskName(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  if (pattern.find_first_of("*?") == std::string::npos) {
    struct stat st {};
    return !pattern.empty() && ::lstat(path.c_str(), &st) == 0 ? pattern : std::string();
  }
  std::string first;
  forEachDirEntry(folder, [&](std::string_view name) {
    if (name != "." && name != ".." && wildcardMatch(pattern, name) &&
        (first.empty() || name < first)) {
      first = name;
    }
    return true;
  });
  return first;
}

}  // namespace trelvo2
