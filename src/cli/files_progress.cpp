/*
 * Draws a one-line progress bar on standard error as files finish. fileDone counts each file and
 * redraws only after the first second and then at most every 100 ms. write clears the bar before
 * other text and puts it back after. The destructor clears it, so the terminal is left without a
 * half line.
 */
#include "cli/files_progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/file_io.h"

namespace trelvo2::cli {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;

double megabytes(std::uint64_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

FilesProgress::FilesProgress(std::size_t files, std::uint64_t bytes)
    : terminal_(::isatty(STDERR_FILENO) == 1), files_(files), bytes_(bytes) {}

FilesProgress::~FilesProgress() {
  clear();
}

void FilesProgress::fileDone(std::uint64_t bytes) {
  ++filesDone_;
  bytesDone_ += bytes;
  const auto now = Clock::now();
  if (!terminal_ || now - started_ < kQuietStart || (drawn_ && now - lastDrawn_ < kRedraw)) return;
  lastDrawn_ = now;
  draw();
}

void FilesProgress::write(std::string_view text) {
  const bool wasDrawn = drawn_;
  clear();
  writeAll(STDERR_FILENO, text);
  if (wasDrawn) draw();
}

// Files and bytes may disagree (many small files and one large one): the bar follows the bytes,
// the files are counted beside it.
void FilesProgress::draw() {
  const std::uint64_t done = std::min(bytesDone_, bytes_);
  // With no byte total the bar follows the files instead: 3 of 10 files fills 3*30/10 = 9 cells,
  // and max(files_, 1) keeps zero files from dividing by zero.
  const int filled =
      bytes_ == 0 ? static_cast<int>(filesDone_ * kBarWidth / std::max<std::size_t>(files_, 1))
                  : static_cast<int>(done * kBarWidth / bytes_);
  char line[160];
  const int n = std::snprintf(line, sizeof line, "\r[%-*s] %zu/%zu files, %.1f/%.1f MB", kBarWidth,
                              std::string(static_cast<std::size_t>(filled), '#').c_str(),
                              filesDone_, files_, megabytes(done), megabytes(bytes_));
  writeAll(STDERR_FILENO, std::string_view(line, static_cast<std::size_t>(std::max(n, 0))));
  drawn_ = true;
}

void FilesProgress::clear() {
  // Carriage return and erase-to-end-of-line wipe the bar, so the next text starts on an empty
  // line.
  if (drawn_) writeAll(STDERR_FILENO, "\r\033[K");
  drawn_ = false;
}

}  // namespace trelvo2::cli
