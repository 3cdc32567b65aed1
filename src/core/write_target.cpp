/*
 * Resolves the name a save was given to the file it will write and decides how to write it.
 * findWriteTarget follows symbolic links with lstat and readlink, and resolves relative link text
 * against the link's own folder. Then it sorts out the end of the chain. A missing first name gets
 * only its folder's writability. Folders and regular files the user may not write throw
 * createError. Other non-regular files are written in place. Regular files are written in place
 * when they have further hard links or their folder is not writable.
 */
#include "core/write_target.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/file_facts.h"
#include "core/file_io.h"

namespace trelvo2 {
namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit, so a loop ends

bool sameFile(const std::string& path, const struct stat& st) {
  struct stat other {};
  return ::lstat(path.c_str(), &other) == 0 && other.st_dev == st.st_dev &&
         other.st_ino == st.st_ino;
}

}  // namespace

std::string folderPart(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool folderIsWritable(const std::string& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string createError(const std::string& user, int err) {
  return "ファイル \"" + user + "\" を作成できません。" + std::strerror(err);
}

WriteTarget findWriteTarget(const std::string& user) {
  WriteTarget target{user, user};
  for (int hops = 0;; ++hops) {
    // hops counts links already followed, so at most 40 links are read before the loop is refused
    // with ELOOP.
    if (hops > kMostLinks) throw Error(createError(user, ELOOP));
    if (::lstat(target.path.c_str(), &target.st) != 0) {
      const int err = errno;
      // A link that names nothing is refused: creating its file would surprise more than help.
      if (hops > 0 || err != ENOENT) throw Error(createError(user, err));
      target.folderWritable = folderIsWritable(folderPart(target.path));
      return target;
    }
    if (!S_ISLNK(target.st.st_mode)) break;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(target.path.c_str(), link, sizeof link);
    // A result that fills the whole buffer may be cut short, so it is refused as too long.
    if (n < 0 || n == static_cast<ssize_t>(sizeof link)) {
      throw Error(createError(user, n < 0 ? errno : ENAMETOOLONG));
    }
    const std::string to(link, static_cast<std::size_t>(n));
    target.path = to.front() == '/' ? to : folderPart(target.path) + "/" + to;
  }
  target.exists = true;
  target.folderWritable = folderIsWritable(folderPart(target.path));
  if (S_ISDIR(target.st.st_mode)) throw Error(createError(user, EISDIR));
  if (!S_ISREG(target.st.st_mode)) {
    target.inPlace = true;
    return target;
  }
  if (!userMayWrite(target.path)) throw Error(createError(user, EACCES));
  // A backup name with the same device and inode is one of the file's own links. For example,
  // nlink 2 with such a backup counts as 1, so the file is still replaced.
  target.staleBackup = target.st.st_nlink > 1 && sameFile(backupName(user), target.st);
  const nlink_t links = target.st.st_nlink - (target.staleBackup ? 1 : 0);
  target.inPlace = links > 1 || !target.folderWritable;
  return target;
}

}  // namespace trelvo2
