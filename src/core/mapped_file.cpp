#include "core/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"

namespace trelvo2 {
namespace {

// The descriptor closes when the constructor is left, also by an exception.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

MappedFile::MappedFile(const std::string& path) {
  const Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat st {};
  if (file.fd >= 0 && ::fstat(file.fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      st.st_size <= kMaxTextBytes) {
    mapSize_ = static_cast<std::size_t>(st.st_size);
    // Populated at once: one call instead of a page fault for every few kilobytes.
    map_ = ::mmap(nullptr, mapSize_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.fd, 0);
    if (map_ != MAP_FAILED) {
      bytes_ = std::string_view(static_cast<const char*>(map_), mapSize_);
      return;
    }
    map_ = nullptr;
  }
  // Everything the mapping does not cover, and every error text, is readWholeFile's.
  read_ = readWholeFile(path);
  bytes_ = read_;
}

MappedFile::~MappedFile() {
  if (map_) ::munmap(map_, mapSize_);
}

}  // namespace trelvo2
