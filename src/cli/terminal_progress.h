// Progress of a long command on a terminal: a bar on standard error once the work has taken
// more than a second, and nothing at all when standard error is no terminal.
#pragma once

#include <chrono>
#include <string>

#include "commands/frame/progress.h"

namespace trelvo2::cli {

class TerminalProgress : public commands::ProgressPort {
 public:
  void start(std::string_view caption, std::string_view label, std::uint64_t total) override;
  bool advance(std::uint64_t done) override;
  void finish() override;

 private:
  using Clock = std::chrono::steady_clock;
  bool terminal_ = false;
  bool drawn_ = false;
  std::string label_;
  std::uint64_t total_ = 0;
  Clock::time_point started_;
  Clock::time_point lastDrawn_;
};

}  // namespace trelvo2::cli
