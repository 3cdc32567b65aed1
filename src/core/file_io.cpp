#include "core/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "core/error.h"
#include "core/in_place_write.h"
#include "core/save_group.h"
#include "core/temp_file.h"
#include "core/write_target.h"

namespace trelvo2 {
std::string openError(const std::string& path, int err) {
  return "ファイル \"" + path + "\" は開けません。" + std::strerror(err);
}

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

// Spare capacity is only an offer: when the system cannot give it, the bytes alone are read.
void reserveWithSpare(std::string& bytes, std::size_t size, Spare spare) {
  if (spare == Spare::ForRewrite) {
    try {
      bytes.reserve(size + size / 2);
      return;
    } catch (const std::bad_alloc&) {
    }
  }
  bytes.reserve(size);
}

}  // namespace

std::string readWholeFd(int fd, const std::string& name, Spare spare) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw Error(openError(name, errno));
  if (S_ISDIR(st.st_mode)) throw Error(openError(name, EISDIR));
  // A regular file says its size, so one too large is refused before a byte is read.
  if (S_ISREG(st.st_mode) && st.st_size > kMaxTextBytes) throw Error(kTooLargeText);
  // Read straight into the result; what a file holds beyond its reported size (one that grows,
  // a pipe, a device) is read on in chunks until the end or the limit.
  const off_t at = S_ISREG(st.st_mode) ? ::lseek(fd, 0, SEEK_CUR) : 0;
  const off_t expected = st.st_size - (at > 0 ? at : 0);
  const auto size = static_cast<std::size_t>(expected > 0 ? expected : 0);
  std::string bytes;
  reserveWithSpare(bytes, size, spare);
  bytes.resize(size);
  std::size_t filled = 0;
  char chunk[1 << 16];
  for (;;) {
    const bool direct = filled < bytes.size();
    ssize_t n = direct ? ::read(fd, bytes.data() + filled, bytes.size() - filled)
                       : ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Error(openError(name, errno));
    }
    if (filled + static_cast<std::size_t>(n) > static_cast<std::size_t>(kMaxTextBytes)) {
      throw Error(kTooLargeText);
    }
    if (!direct) bytes.append(chunk, static_cast<std::size_t>(n));
    filled += static_cast<std::size_t>(n);
  }
  bytes.resize(filled);
  return bytes;
}

std::string readWholeFile(const std::string& path, Spare spare) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw Error(openError(path, errno));
  try {
    std::string bytes = readWholeFd(fd, path, spare);
    ::close(fd);
    return bytes;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

std::string readFdAsOpened(int fd, const std::string& name, std::int64_t sizeAtOpen) {
  std::string bytes = readWholeFd(fd, name);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::int64_t>(bytes.size()) < sizeAtOpen) {
    throw Error(openError(name, EIO));
  }
  return bytes;
}

std::string readFileAsOpened(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw Error(openError(path, errno));
  try {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw Error(openError(path, errno));
    std::string bytes = readFdAsOpened(fd, path, st.st_size);
    ::close(fd);
    return bytes;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

namespace {

// Writes into a file that is no regular file (a device, a pipe): it has no bytes to keep.
void writeInto(const WriteTarget& target, std::string_view bytes) {
  const int fd = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw Error(createError(target.user, errno));
  int err = writeAll(fd, bytes) ? 0 : errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) throw Error(createError(target.user, err));
}

// Gives the replacement the old file's mode and its extended attributes, access lists among
// them, as far as they can be set.
bool keepModeAndAttributes(int fd, const WriteTarget& target) {
  if (::fchmod(fd, target.st.st_mode & 07777) != 0) return false;
  const ssize_t size = ::listxattr(target.path.c_str(), nullptr, 0);
  if (size <= 0) return true;
  std::string names(static_cast<std::size_t>(size), '\0');
  const ssize_t got = ::listxattr(target.path.c_str(), names.data(), names.size());
  for (std::size_t at = 0; got > 0 && at < static_cast<std::size_t>(got);) {
    const char* name = names.c_str() + at;
    at += std::strlen(name) + 1;
    const ssize_t len = ::getxattr(target.path.c_str(), name, nullptr, 0);
    if (len < 0) continue;
    std::string value(static_cast<std::size_t>(len), '\0');
    const ssize_t read = ::getxattr(target.path.c_str(), name, value.data(), value.size());
    if (read >= 0) ::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(read), 0);
  }
  return true;
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A new file beside the target, with the old one's owner and group; null, with nothing written,
// when it cannot be given them.
std::unique_ptr<TempFile> startReplacement(const WriteTarget& target) {
  auto temp = std::make_unique<TempFile>(folderPart(target.path), S_IRUSR | S_IWUSR, target.user);
  if (target.exists && ::fchown(temp->fd(), target.st.st_uid, target.st.st_gid) != 0) {
    return nullptr;
  }
  return temp;
}

// Gives the new file its mode, unless writing its bytes failed with err; throws the create error.
void readyReplacement(TempFile& temp, const WriteTarget& target, int err) {
  // The mode comes after the bytes, as writing clears the set-user and set-group bits.
  const int fd = temp.fd();
  if (err == 0 &&
      !(target.exists ? keepModeAndAttributes(fd, target) : ::fchmod(fd, newFileMode()) == 0)) {
    err = errno;
  }
  if (err != 0) throw Error(createError(target.user, err));
}

// Puts the new file in the target's place in one step, unless writing its bytes failed with err.
void finishReplacement(TempFile& temp, const WriteTarget& target, int err) {
  readyReplacement(temp, target, err);
  if (const int published = temp.publish(target.path); published != 0) {
    throw Error(createError(target.user, published));
  }
}

// Whether a save puts a new file in the target's place rather than writing the file itself.
bool replaceable(const WriteTarget& target) {
  return !target.inPlace && (!target.exists || S_ISREG(target.st.st_mode));
}

// Writes a new file beside the target and puts it in the target's place in one step. False,
// with nothing written, when the new file cannot be given the old one's owner and group.
bool replaceByRename(const WriteTarget& target, std::string_view bytes) {
  const std::unique_ptr<TempFile> temp = startReplacement(target);
  if (!temp) return false;
  finishReplacement(*temp, target, writeAll(temp->fd(), bytes) ? 0 : errno);
  return true;
}

// kept: a full copy of the old file this save has made, or empty. changed: see rewriteInPlace.
void writeTo(const WriteTarget& target, std::string_view bytes, const std::string& kept,
             bool& changed) {
  if (!S_ISREG(target.st.st_mode) && target.exists) {
    writeInto(target, bytes);
  } else if (target.inPlace || !replaceByRename(target, bytes)) {
    // A file whose owner or group this user cannot give a new file keeps them by being
    // rewritten in place.
    rewriteInPlace(target, bytes, kept, changed);
  }
}

}  // namespace

std::string backupName(const std::string& path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  const bool hasExtension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? path.substr(0, dot) : path) + ".$$$";
}

namespace {

// Keeps the old file under its backup name as a file of its own at every moment: a copy written
// beside it and renamed into place. It keeps the file's permission bits (never set-user or
// set-group) and its owner and group where this user may give them; otherwise only the user's
// own bits, so that no one else gains a view of the text. Throws the create error of the
// backup's name. forGroup: an unnamed copy is returned for the save group to name; otherwise,
// and for a copy that has a name already, null once the copy has its name.
std::unique_ptr<TempFile> makeBackup(const WriteTarget& target, const std::string& backup,
                                     bool forGroup) {
  const int from = ::open(target.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (from < 0) throw Error(createError(backup, errno));
  int err = 0;
  std::unique_ptr<TempFile> temp;
  try {
    temp = std::make_unique<TempFile>(folderPart(backup), S_IRUSR | S_IWUSR, backup);
    mode_t mode = target.st.st_mode & 0777;
    if (::fchown(temp->fd(), target.st.st_uid, target.st.st_gid) != 0) mode &= S_IRWXU;
    if (::fchmod(temp->fd(), mode) != 0 || !copyBytes(from, temp->fd())) err = errno;
  } catch (...) {
    ::close(from);
    throw;
  }
  ::close(from);
  if (err == 0 && (!forGroup || !temp->unnamed())) {
    err = temp->publish(backup);
    temp.reset();
  }
  if (err != 0) throw Error(createError(backup, err));
  return temp;
}

// The backup a save keeps of its target, made before the target changes.
struct Backup {
  std::string name;
  bool fresh = false;  // none was there before
  bool made = false;
  std::unique_ptr<TempFile> copy;  // made for the save group, which names it
};

Backup backUp(const WriteTarget& target, bool forGroup) {
  Backup backup;
  backup.name = backupName(target.user);
  // A backup that an interrupted older save left as a second name of the file is made a copy of
  // its own, so writing the file cannot change it. Where the folder takes no new file, no backup
  // can be made.
  backup.fresh = target.exists && S_ISREG(target.st.st_mode) && !exists(backup.name);
  backup.made = (backup.fresh || target.staleBackup) && folderIsWritable(folderPart(backup.name));
  if (backup.made) backup.copy = makeBackup(target, backup.name, forGroup);
  return backup;
}

// The file holds its old bytes again: a backup made for this save goes with it.
void dropBackup(const Backup& backup) {
  if (backup.fresh && backup.made && !backup.copy) ::unlink(backup.name.c_str());
}

// Hands a new file, its bytes written, and the backup copy made for it to the current group.
void handToGroup(std::unique_ptr<TempFile> temp, const WriteTarget& target, Backup& backup) {
  SaveGroup::current()->add(SaveGroup::Save{std::move(temp), target.path, target.user,
                                            std::move(backup.copy), backup.name, backup.fresh});
}

// A save that the current group makes: false, with nothing done, where there is no group or the
// target is not replaced by a new unnamed file.
bool saveInGroup(const WriteTarget& target, std::string_view bytes, bool withBackup) {
  if (!SaveGroup::current() || !replaceable(target)) return false;
  std::unique_ptr<TempFile> temp = startReplacement(target);
  if (!temp || !temp->unnamed()) return false;
  Backup backup = withBackup ? backUp(target, true) : Backup{};
  try {
    readyReplacement(*temp, target, writeAll(temp->fd(), bytes) ? 0 : errno);
  } catch (...) {
    dropBackup(backup);
    throw;
  }
  handToGroup(std::move(temp), target, backup);
  return true;
}

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes) {
  const WriteTarget target = findWriteTarget(path);
  if (saveInGroup(target, bytes, false)) return;
  bool changed = false;
  writeTo(target, bytes, {}, changed);
}

void saveWithBackup(const std::string& path, std::string_view bytes) {
  const WriteTarget target = findWriteTarget(path);
  if (saveInGroup(target, bytes, true)) return;
  const Backup backup = backUp(target, false);
  bool changed = false;
  try {
    writeTo(target, bytes, backup.made ? backup.name : std::string(), changed);
  } catch (...) {
    if (!changed) dropBackup(backup);
    throw;
  }
}

struct StreamedSave::Parts {
  WriteTarget target;
  std::unique_ptr<TempFile> temp;
  Backup backup;
  bool grouped = false;  // the current save group makes the save
};

std::unique_ptr<StreamedSave> StreamedSave::begin(const std::string& path, bool withBackup) {
  try {
    WriteTarget target = findWriteTarget(path);
    if (!replaceable(target) || (withBackup && !target.exists)) return nullptr;
    std::unique_ptr<TempFile> temp = startReplacement(target);
    if (!temp) return nullptr;
    const bool grouped = SaveGroup::current() && temp->unnamed();
    // The backup comes first, as in the whole save, so the room it takes is taken in the same
    // order.
    Backup backup = withBackup ? backUp(target, grouped) : Backup{};
    return std::unique_ptr<StreamedSave>(
        new StreamedSave(Parts{std::move(target), std::move(temp), std::move(backup), grouped}));
  } catch (const Error&) {
    return nullptr;
  }
}

StreamedSave::StreamedSave(Parts parts) : parts_(std::make_unique<Parts>(std::move(parts))) {}

StreamedSave::~StreamedSave() {
  if (!committed_) dropBackup(parts_->backup);
}

void StreamedSave::write(std::string_view bytes) {
  if (err_ == 0 && !writeAll(parts_->temp->fd(), bytes)) err_ = errno;
}

void StreamedSave::commit() {
  committed_ = true;
  try {
    if (parts_->grouped) {
      readyReplacement(*parts_->temp, parts_->target, err_);
      handToGroup(std::move(parts_->temp), parts_->target, parts_->backup);
    } else {
      finishReplacement(*parts_->temp, parts_->target, err_);
    }
  } catch (...) {
    dropBackup(parts_->backup);
    throw;
  }
}

}  // namespace trelvo2
