// A file's bytes read without copying them: a regular file is mapped read-only, so its pages
// come straight from the page cache instead of being copied into fresh memory; anything else
// (a pipe, a device) is read whole. For reads that end before anyone could truncate the file.
#pragma once

#include <string>
#include <string_view>

namespace trelvo2 {

class MappedFile {
 public:
  // Throws the errors of readWholeFile, with the same texts.
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return bytes_; }

 private:
  void* map_ = nullptr;
  std::size_t mapSize_ = 0;
  std::string read_;  // the bytes of a file that could not be mapped
  std::string_view bytes_;
};

}  // namespace trelvo2
