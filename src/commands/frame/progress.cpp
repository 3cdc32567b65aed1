/*
 * Brackets one long work on a ProgressPort: the constructor starts it, advance polls for a stop,
 * and finish or the destructor closes the port exactly once.
 */
#include "commands/frame/progress.h"

#include "core/cp932.h"

namespace trelvo2::commands {

LongWork::LongWork(ProgressPort& port, TextBuffer& doc, std::string_view caption,
                   std::string_view label, std::uint64_t total)
    : port_(port), doc_(doc) {
  port_.start(caption, label, total);
}

LongWork::~LongWork() {
  if (open_) port_.finish();
}

bool LongWork::advance(std::uint64_t done) {
  // Once a stop is seen, the port is no longer polled and every later call gives false.
  if (!stopped_ && !port_.advance(done)) stopped_ = true;
  return !stopped_;
}

void LongWork::finish() {
  // The open_ flag makes a second finish, or the destructor after finish, do nothing.
  if (!open_) return;
  open_ = false;
  // The stop request is kept before the port's finish, as the port requires.
  if (stopped_ && keepStop_) port_.keepStopRequest();
  port_.finish();
  if (stopped_) doc_.Lines().Add(cp932::fromUtf8("中断しました！"));
}

}  // namespace trelvo2::commands
