// A file read front to back in chunks through one reused buffer, for work that needs each byte
// once: the file is never held whole, and nothing is mapped that another program could cut short.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trelvo2 {

class FileChunks {
 public:
  // Throws Error "ファイル "<path>" は開けません。<reason>", as readWholeFile does.
  explicit FileChunks(const std::string& path);
  ~FileChunks();
  FileChunks(const FileChunks&) = delete;
  FileChunks& operator=(const FileChunks&) = delete;

  // The size the file had when it was opened.
  std::uint64_t size() const { return size_; }
  // The next `max` bytes, fewer only at the end of the file; valid until the next call.
  std::string_view next(std::size_t max);
  // The same, led by the last `keep` bytes of the previous chunk: `max` bytes in all
  // (max > keep), fewer only at the end of the file.
  std::string_view next(std::size_t max, std::size_t keep);
  // After a chunk shorter than asked: whether the file ended before the size it had when it was
  // opened, that is another program shortened it meanwhile.
  bool endedShort() const { return consumed_ < size_; }

 private:
  std::string path_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string buffer_;
  std::size_t last_ = 0;        // bytes of the chunk last given
  std::uint64_t consumed_ = 0;  // bytes read from the file so far
};

}  // namespace trelvo2
