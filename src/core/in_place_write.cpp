#include "core/in_place_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/error.h"
#include "core/file_io.h"
#include "core/temp_file.h"
#include "core/temp_file_guard.h"

namespace trelvo2 {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Copies the file to a hidden file beside it, which takes its name only when complete and
// synced; returns that name. Throws the create error of the user's name, the file untouched.
std::string makeHiddenCopy(int fd, const WriteTarget& target) {
  TempFile copy(folderPart(target.path), S_IRUSR | S_IWUSR, target.user);
  std::string name;
  const int err = copyBytes(fd, copy.fd()) ? copy.keepHidden(name) : errno;
  if (err != 0) throw Error(createError(target.user, err));
  return name;
}

// The old bytes back from their copy after a failed write; true when the file holds them again.
bool putBack(int fd, const std::string& copy, const struct stat& old, bool setId) {
  const Descriptor from(::open(copy.c_str(), O_RDONLY | O_CLOEXEC));
  return from.get() >= 0 && copyBytes(from.get(), fd) && ::ftruncate(fd, old.st_size) == 0 &&
         (!setId || ::fchmod(fd, old.st_mode & 07777) == 0) && ::fsync(fd) == 0;
}

}  // namespace

void rewriteInPlace(const WriteTarget& target, std::string_view bytes, const std::string& kept,
                    bool& changed) {
  // A file this user may write but not read cannot be copied; it is still written.
  bool readable = true;
  int opened = ::open(target.path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (opened < 0 && errno == EACCES) {
    readable = false;
    opened = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  }
  if (opened < 0) throw Error(createError(target.user, errno));
  const Descriptor file(opened);
  const int fd = file.get();

  // Writing clears the set-user and set-group bits unless this user may set the mode again: such
  // a file is refused rather than robbed of them.
  const mode_t mode = target.st.st_mode & 07777;
  const bool setId = (mode & (S_ISUID | S_ISGID)) != 0;
  if (setId && ::fchmod(fd, mode) != 0) throw Error(createError(target.user, errno));

  // From here to the end a signal waits: the copy may hold the only old bytes, and the file is
  // to be whole again before the program ends.
  const SignalsHeld held;
  std::string copy = kept;
  const bool hidden = copy.empty() && readable && target.folderWritable;
  if (hidden) copy = makeHiddenCopy(fd, target);
  auto dropHidden = [&] {
    if (hidden) ::unlink(copy.c_str());
  };

  const off_t size = static_cast<off_t>(bytes.size());
  const int reserved = size == 0 ? 0 : ::posix_fallocate(fd, 0, size);
  if (reserved != 0) {
    // A reservation that failed part way may have lengthened the file: its size goes back.
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_size != target.st.st_size) {
      (void)!::ftruncate(fd, target.st.st_size);
    }
    dropHidden();
    throw Error(createError(target.user, reserved));
  }

  int err = 0;
  if (::lseek(fd, 0, SEEK_SET) != 0 || !writeAll(fd, bytes) || ::ftruncate(fd, size) != 0 ||
      (setId && ::fchmod(fd, mode) != 0) || ::fsync(fd) != 0) {
    err = errno;
  }
  if (err == 0) {
    dropHidden();
    return;
  }
  if (!copy.empty() && putBack(fd, copy, target.st, setId)) {
    dropHidden();
    throw Error(createError(target.user, err));
  }
  changed = true;
  std::string message = createError(target.user, err);
  if (!copy.empty()) message += " 元の内容は \"" + copy + "\" に残してあります。";
  throw Error(message);
}

}  // namespace trelvo2
