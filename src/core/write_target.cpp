#include "core/write_target.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/file_facts.h"

namespace trelvo2 {
namespace {

constexpr int kMostLinks = 40;  // as the kernel's own limit, so a loop ends

std::string folderPart(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string createError(const std::string& user, int err) {
  return "ファイル \"" + user + "\" を作成できません。" + std::strerror(err);
}

WriteTarget findWriteTarget(const std::string& user) {
  WriteTarget target{user, user};
  for (int hops = 0;; ++hops) {
    if (hops > kMostLinks) throw Error(createError(user, ELOOP));
    if (::lstat(target.path.c_str(), &target.st) != 0) {
      const int err = errno;
      // A link that names nothing is refused: creating its file would surprise more than help.
      if (hops > 0 || err != ENOENT) throw Error(createError(user, err));
      return target;
    }
    if (!S_ISLNK(target.st.st_mode)) break;
    char link[PATH_MAX];
    const ssize_t n = ::readlink(target.path.c_str(), link, sizeof link);
    if (n < 0 || n == static_cast<ssize_t>(sizeof link)) {
      throw Error(createError(user, n < 0 ? errno : ENAMETOOLONG));
    }
    const std::string to(link, static_cast<std::size_t>(n));
    target.path = to.front() == '/' ? to : folderPart(target.path) + "/" + to;
  }
  target.exists = true;
  if (S_ISDIR(target.st.st_mode)) throw Error(createError(user, EISDIR));
  if (!S_ISREG(target.st.st_mode)) {
    target.inPlace = true;
    return target;
  }
  if (!userMayWrite(target.path)) throw Error(createError(user, EACCES));
  target.inPlace = target.st.st_nlink > 1 || ::faccessat(AT_FDCWD, folderPart(target.path).c_str(),
                                                         W_OK | X_OK, AT_EACCESS) != 0;
  return target;
}

}  // namespace trelvo2
