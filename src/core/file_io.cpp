#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/error.h"
#include "core/file_facts.h"

namespace trelvo2 {
namespace {

std::string openError(const std::string& path, int err) {
  return "ファイル \"" + path + "\" は開けません。" + std::strerror(err);
}

std::string createError(const std::string& path, int err) {
  return "ファイル \"" + path + "\" を作成できません。" + std::strerror(err);
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

namespace {

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

std::string readWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw Error(openError(path, errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    throw Error(openError(path, err));
  }
  // Read straight into the result; what a file holds beyond its reported size (one that grows,
  // or reports none) is read on in chunks.
  std::string bytes(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0), '\0');
  std::size_t filled = 0;
  char chunk[1 << 16];
  for (;;) {
    const bool direct = filled < bytes.size();
    ssize_t n = direct ? ::read(fd, bytes.data() + filled, bytes.size() - filled)
                       : ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      throw Error(openError(path, err));
    }
    if (!direct) bytes.append(chunk, static_cast<std::size_t>(n));
    filled += static_cast<std::size_t>(n);
  }
  bytes.resize(filled);
  ::close(fd);
  return bytes;
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  // The rename below would pass over a read-only target's mode; such a file is refused as the
  // platform refuses to create it.
  if (const auto facts = fileFacts(path); facts && facts->readOnly) {
    throw Error(createError(path, EACCES));
  }
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) throw Error(createError(path, errno));
  // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
  struct stat st {};
  mode_t mode;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  bool ok = writeAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int err = errno;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    throw Error(createError(path, err));
  }
}

std::string backupName(const std::string& path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  const bool hasExtension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? path.substr(0, dot) : path) + ".$$$";
}

void saveWithBackup(const std::string& path, std::string_view bytes) {
  const std::string backup = backupName(path);
  if (const auto facts = fileFacts(path); facts && facts->readOnly) {
    throw Error(createError(path, EACCES));
  }
  if (!exists(path) || exists(backup)) {
    writeFileAtomically(path, bytes);
    return;
  }
  // Link the old file to its backup name first, so the old bytes are never without a name; a
  // file system without hard links gets a copy.
  if (::link(path.c_str(), backup.c_str()) != 0) writeFileAtomically(backup, readWholeFile(path));
  try {
    writeFileAtomically(path, bytes);
  } catch (...) {
    ::unlink(backup.c_str());
    throw;
  }
}

}  // namespace trelvo2
