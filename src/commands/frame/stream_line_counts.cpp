/*
 * Counts, before streaming starts, the lines each Counted step will receive. LineCounter counts CR
 * LF breaks across any write boundaries. countLines goes through the Counted steps in order; for
 * each one it runs a silent chain of the steps before it into a fresh counter and stores the count
 * in that step.
 */
#include "commands/frame/stream_line_counts.h"

#include <memory>

#include "commands/frame/stream_runs.h"

namespace trelvo2::commands {

void LineCounter::write(std::string_view bytes) {
  if (bytes.empty()) return;
  for (std::size_t at = 0; (at = bytes.find('\n', at)) != std::string_view::npos; ++at) {
    // A LF at the start of a write counts when the previous write ended in CR: "a\r" then "\nb"
    // gives one break, and with b left open, two lines.
    if (at == 0 ? afterCr_ : bytes[at - 1] == '\r') ++breaks_;
  }
  const std::size_t size = bytes.size();
  const bool endsWithBreak =
      bytes[size - 1] == '\n' && (size == 1 ? afterCr_ : bytes[size - 2] == '\r');
  open_ = !endsWithBreak;
  afterCr_ = bytes[size - 1] == '\r';
}

bool needsLineCounts(const std::vector<StreamStep>& steps) {
  for (const StreamStep& step : steps) {
    if (step.command->stream.kindFor(step.values) == StreamDecl::Kind::Counted) return true;
  }
  return false;
}

bool streamsOnceCounted(const std::vector<StreamStep>& steps) {
  for (const StreamStep& step : steps) {
    // A tallied step has no run of its own: the chain counts it.
    if (step.command->stream.kindFor(step.values) != StreamDecl::Kind::Tallied &&
        !startPieceRun(*step.command, step.values, step.lines.value_or(0))) {
      return false;
    }
  }
  return true;
}

bool countLines(std::vector<StreamStep>& steps, const std::function<OpenPieces()>& open,
                unsigned jobs) {
  NoWindow silent;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (steps[k].command->stream.kindFor(steps[k].values) != StreamDecl::Kind::Counted) continue;
    LineCounter counter;
    // This copy is made after the earlier Counted steps got their counts, so their runs can start;
    // for k = 0 the chain is empty and the counter sees the input unchanged.
    const std::vector<StreamStep> before(steps.begin(), steps.begin() + static_cast<long>(k));
    const std::unique_ptr<StreamChain> chain = StreamChain::make(before, counter, silent);
    if (!chain) return false;
    OpenPieces input = open();
    chain->run(input, jobs);
    steps[k].lines = counter.lines();
  }
  return true;
}

}  // namespace trelvo2::commands
