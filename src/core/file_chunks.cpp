/*
 * Reads a file through one read-only descriptor. The constructor opens the file and records its
 * size, and each call to next refills one reused buffer with read, optionally carrying forward the
 * tail of the previous chunk.
 */
#include "core/file_chunks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/file_io.h"

namespace trelvo2 {
FileChunks::FileChunks(const std::string& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw Error(openError(path, errno));
  struct stat st {};
  // The descriptor is closed by hand here because a constructor that throws never runs the
  // destructor.
  if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd_);
    throw Error(openError(path, err));
  }
  size_ = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

FileChunks::~FileChunks() {
  ::close(fd_);
}

std::string_view FileChunks::next(std::size_t max) {
  return next(max, 0);
}

std::string_view FileChunks::next(std::size_t max, std::size_t keep) {
  // keep is clamped to the previous chunk's length, and kept bytes are not counted in consumed_.
  // With max 4096 and keep 16, up to 4080 new bytes are read.
  keep = std::min(keep, last_);
  if (buffer_.size() < max) buffer_.resize(max);
  char* base = buffer_.data();
  if (keep > 0) std::memmove(base, base + last_ - keep, keep);
  std::size_t filled = keep;
  while (filled < max) {
    const ssize_t n = ::read(fd_, base + filled, max - filled);
    if (n == 0) break;
    if (n < 0) {
      // A read interrupted by a signal is simply retried.
      if (errno == EINTR) continue;
      throw Error(openError(path_, errno));
    }
    filled += static_cast<std::size_t>(n);
    consumed_ += static_cast<std::uint64_t>(n);
  }
  last_ = filled;
  return std::string_view(base, filled);
}

}  // namespace trelvo2
