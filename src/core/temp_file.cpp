#include "core/temp_file.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "core/error.h"
#include "core/write_target.h"

namespace trelvo2 {
namespace {

// A short name, so a target name of any allowed length can be saved beside it.
constexpr const char* kHiddenPrefix = "/.trelvo2-";

bool unnamedFilesWork() {
  // The unnamed file gets its name through its /proc entry, which must be there.
  return ::access("/proc/self/fd", X_OK) == 0;
}

std::string randomName(const std::string& folder) {
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::string name = folder + kHiddenPrefix;
  for (int k = 0; k < 8; ++k) name += kDigits[random() % (sizeof kDigits - 1)];
  return name;
}

}  // namespace

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool copyBytes(int from, int to) {
  if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) return false;
  for (;;) {
    // The kernel copies without the bytes passing through here; sendfile is the older way.
    ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, std::size_t{1} << 30, 0);
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
      n = ::sendfile(to, from, nullptr, std::size_t{1} << 30);
    }
    if (n == 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

TempFile::TempFile(const std::string& folder, mode_t mode, const std::string& user)
    : folder_(folder) {
  if (unnamedFilesWork()) {
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  }
  if (fd_ < 0) {
    name_ = folder + kHiddenPrefix + "XXXXXX";
    fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
    if (fd_ < 0) {
      name_.clear();
      throw Error(createError(user, errno));
    }
    pending_.emplace(name_);
  }
}

TempFile::~TempFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!name_.empty()) ::unlink(name_.c_str());
}

int TempFile::linkTo(const std::string& path) const {
  char proc[32];
  std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd_);
  return ::linkat(AT_FDCWD, proc, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int TempFile::nameHidden() {
  for (int tries = 0; name_.empty(); ++tries) {
    const std::string name = randomName(folder_);
    // A signal waits until the name made is known to the handler that removes it.
    const SignalsHeld held;
    const int err = linkTo(name);
    if (err == 0) {
      name_ = name;
      pending_.emplace(name_);
    } else if (err != EEXIST || tries == 100) {
      return err;
    }
  }
  return 0;
}

int TempFile::sync() const {
  return ::fsync(fd_) == 0 ? 0 : errno;
}

void TempFile::startWriteOut() const {
  ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

int TempFile::takeName(const std::string& path, Taken taken) {
  if (name_.empty()) {
    // Where nothing has the name yet, the file takes it straight away. Otherwise it takes a
    // hidden name first: rename replaces what is there in one step, a link never does.
    const int straight = linkTo(path);
    if (straight == 0) {
      ::close(fd_);
      fd_ = -1;
      return 0;
    }
    if (straight != EEXIST || taken == Taken::Keep) return straight;
    if (const int err = nameHidden(); err != 0) return err;
  }
  int err = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  if (err == 0 && ::rename(name_.c_str(), path.c_str()) != 0) err = errno;
  if (err == 0) {
    name_.clear();
    pending_.reset();
  }
  return err;
}

int TempFile::publish(const std::string& path) {
  int err = sync();
  if (err == 0) err = takeName(path, Taken::Replace);
  if (err == 0) syncFolder(folder_);
  return err;
}

int TempFile::keepHidden(std::string& name) {
  if (::fsync(fd_) != 0) return errno;
  if (const int err = nameHidden(); err != 0) return err;
  const int err = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  if (err != 0) return err;
  name.swap(name_);
  name_.clear();
  pending_.reset();
  syncFolder(folder_);
  return 0;
}

}  // namespace trelvo2
