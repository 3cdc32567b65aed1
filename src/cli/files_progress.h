// Progress of several files on a terminal: a bar on standard error counting the files done and
// their bytes, once the run has taken more than a second; nothing when standard error is no
// terminal.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trelvo2::cli {

class FilesProgress {
 public:
  FilesProgress(std::size_t files, std::uint64_t bytes);
  ~FilesProgress();
  FilesProgress(const FilesProgress&) = delete;
  FilesProgress& operator=(const FilesProgress&) = delete;

  void fileDone(std::uint64_t bytes);
  // Writes text to standard error with the bar moved out of its way.
  void write(std::string_view text);

 private:
  using Clock = std::chrono::steady_clock;
  void draw();
  void clear();

  bool terminal_;
  bool drawn_ = false;
  std::size_t files_, filesDone_ = 0;
  std::uint64_t bytes_, bytesDone_ = 0;
  Clock::time_point started_ = Clock::now();
  Clock::time_point lastDrawn_;
};

}  // namespace trelvo2::cli
