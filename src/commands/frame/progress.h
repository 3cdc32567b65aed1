// How a long command reports its work and learns that the user wants it stopped.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text_buffer.h"

namespace trelvo2::commands {

class ProgressPort {
 public:
  virtual ~ProgressPort() = default;
  // Work of `total` units starts; caption and label as the progress window shows them (UTF-8).
  virtual void start(std::string_view caption, std::string_view label, std::uint64_t total) = 0;
  // `done` units are finished; false once the user has asked to stop. Cheap enough to call per
  // chunk of a few kilobytes: a port that draws does so only now and then.
  virtual bool advance(std::uint64_t done) = 0;
  // The work has ended, stopped or not.
  virtual void finish() = 0;
  // Before finish() of a stopped work whose stop request is to stay set until the next start.
  virtual void keepStopRequest() {}
};

// A port that never stops the work and shows nothing.
class SilentProgress : public ProgressPort {
 public:
  void start(std::string_view, std::string_view, std::uint64_t) override {}
  bool advance(std::uint64_t) override { return true; }
  void finish() override {}
};

// The frame of a long command over a port: starts it, tells it the units done, and at the end
// closes it and, when the user stopped the work, adds the line "中断しました！" to the document.
class LongWork {
 public:
  LongWork(ProgressPort& port, TextBuffer& doc, std::string_view caption, std::string_view label,
           std::uint64_t total);
  // Closes the port also when the work failed; the stop line is added only by finish().
  ~LongWork();
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

  // False once the user has asked to stop; the command then ends its loop.
  bool advance(std::uint64_t done);
  bool stopped() const { return stopped_; }
  // After a stop the port keeps the stop request set until the next long work starts.
  void keepStopRequest() { keepStop_ = true; }
  // Closes the port and adds the stop line when the work was stopped.
  void finish();

 private:
  ProgressPort& port_;
  TextBuffer& doc_;
  bool stopped_ = false;
  bool keepStop_ = false;
  bool open_ = true;
};

}  // namespace trelvo2::commands
