/*
 * Draws a bar on standard error that is redrawn in place with a carriage return. start records the
 * time and whether standard error is a terminal. advance draws only after the first second and at
 * most every 100 ms. finish clears the line if a bar was drawn.
 */
#include "cli/terminal_progress.h"

#include <unistd.h>

#include <cstdio>

namespace trelvo2::cli {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedraw = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;

}  // namespace

void TerminalProgress::start(std::string_view, std::string_view label, std::uint64_t total) {
  terminal_ = ::isatty(STDERR_FILENO) == 1;
  drawn_ = false;
  label_ = label;
  total_ = total;
  started_ = Clock::now();
}

bool TerminalProgress::advance(std::uint64_t done) {
  if (!terminal_) return true;
  const auto now = Clock::now();
  // advance never asks to stop: every path returns true, even when nothing is drawn.
  if (now - started_ < kQuietStart || (drawn_ && now - lastDrawn_ < kRedraw)) return true;
  lastDrawn_ = now;
  drawn_ = true;
  // done above total is clamped. For example, done 50 of total 200 fills 50*30/200 = 7 of the 30
  // cells and shows 25%; a total of zero draws an empty bar at 0%.
  const int filled =
      total_ == 0 ? 0
                  : static_cast<int>(std::min<std::uint64_t>(done, total_) * kBarWidth / total_);
  std::fprintf(
      stderr, "\r%s [%-*s] %3d%%", label_.c_str(), kBarWidth,
      std::string(static_cast<std::size_t>(filled), '#').c_str(),
      total_ == 0 ? 0 : static_cast<int>(std::min<std::uint64_t>(done, total_) * 100 / total_));
  std::fflush(stderr);
  return true;
}

void TerminalProgress::finish() {
  // A carriage return followed by erase-to-end-of-line removes the bar, so text written next
  // starts on a clean line.
  if (drawn_) std::fputs("\r\033[K", stderr);
  drawn_ = false;
}

}  // namespace trelvo2::cli
