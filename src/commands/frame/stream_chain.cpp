#include "commands/frame/stream_chain.h"

#include <algorithm>

#include "core/ordered_pipeline.h"

namespace trelvo2::commands {
namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

struct StreamChain::Tally {
  bool reached = false;   // whether any bytes came: an empty document skips or runs alone
  std::size_t count = 0;  // of a tallied step
  void add(const Tally& other) {
    reached = reached || other.reached;
    count += other.count;
  }
};

struct StreamChain::Stage {
  StreamStep step;
  std::unique_ptr<PieceRun> run;  // null for a tallied step
  std::string held;  // bytes after the last CR LF given so far, waiting for their line's end
  Tally tally;
  bool tallied() const { return !run; }
};

// A piece read, then what the chain makes of it.
struct StreamChain::Piece {
  std::string bytes;
  std::vector<Tally> tallies;  // by step
};

std::unique_ptr<StreamChain> StreamChain::make(std::vector<StreamStep> steps, TextSink& sink,
                                               FrameHost& host) {
  std::vector<Stage> stages;
  for (StreamStep& step : steps) {
    const StreamDecl::Kind kind = step.command->stream.kindFor(step.values);
    std::unique_ptr<PieceRun> run;
    if (kind != StreamDecl::Kind::Tallied &&
        !(run = startPieceRun(*step.command, step.values, step.lines))) {
      return nullptr;
    }
    stages.push_back({std::move(step), std::move(run), {}, {}});
  }
  return std::unique_ptr<StreamChain>(new StreamChain(std::move(stages), sink, host));
}

StreamChain::StreamChain(std::vector<Stage> stages, TextSink& sink, FrameHost& host)
    : stages_(std::move(stages)), sink_(sink), host_(host) {}

StreamChain::~StreamChain() = default;

bool StreamChain::parallel() const {
  for (std::size_t k = 0; k < stages_.size(); ++k) {
    const StreamDecl::Kind kind = stages_[k].step.command->stream.kindFor(stages_[k].step.values);
    // The last step's result is cut no more, so it may end anywhere.
    const bool last = k + 1 == stages_.size();
    if (kind != StreamDecl::Kind::Lines && kind != StreamDecl::Kind::Tallied &&
        !(last && kind == StreamDecl::Kind::Pieces)) {
      return false;
    }
  }
  return true;
}

void StreamChain::count(const Stage& stage, std::string& bytes, PieceDocument& doc,
                        Tally& tally) const {
  const StreamDecl& stream = stage.step.command->stream;
  tally.count +=
      doc.rewrite(bytes, [&](TextBuffer& text) { return stream.count(text, stage.step.values); });
}

void StreamChain::pass(std::size_t first, std::string& bytes, std::vector<Tally>& tallies) {
  for (std::size_t k = first; k < stages_.size() && !bytes.empty(); ++k) {
    Stage& stage = stages_[k];
    tallies[k].reached = true;
    // A piece read ends after a CR LF and goes on as it is; other bytes wait for their line's end.
    if (!stage.held.empty() || !bytes.ends_with(kCrLf)) {
      // A CR LF may stand across the join.
      const std::size_t searchFrom = stage.held.empty() ? 0 : stage.held.size() - 1;
      stage.held.append(bytes);
      const std::size_t cut = std::string_view(stage.held).substr(searchFrom).rfind(kCrLf);
      if (cut == std::string_view::npos) {
        bytes.clear();
        return;
      }
      const std::size_t end = searchFrom + cut + kCrLf.size();
      bytes.assign(stage.held, 0, end);
      stage.held.erase(0, end);
    }
    give(stage, bytes, tallies[k]);
  }
}

void StreamChain::give(Stage& stage, std::string& bytes, Tally& tally) {
  if (stage.tallied()) {
    count(stage, bytes, doc_, tally);
  } else {
    stage.run->piece(bytes);
  }
}

void StreamChain::runAlone(Piece& piece) const {
  PieceDocument doc;
  for (std::size_t k = 0; k < stages_.size() && !piece.bytes.empty(); ++k) {
    const Stage& stage = stages_[k];
    piece.tallies[k].reached = true;
    if (stage.tallied()) {
      count(stage, piece.bytes, doc, piece.tallies[k]);
    } else {
      doc.run(*stage.step.command, stage.step.values, piece.bytes);
    }
  }
}

void StreamChain::finish() {
  std::vector<Tally> tallies(stages_.size());
  for (std::size_t k = 0; k < stages_.size(); ++k) {
    Stage& stage = stages_[k];
    if (!stage.held.empty()) {
      std::string last = std::move(stage.held);
      stage.held.clear();
      give(stage, last, tallies[k]);
      pass(k + 1, last, tallies);
      if (!last.empty()) sink_.write(last);
    }
    stage.tally.add(tallies[k]);
    std::string tail;
    CommandResult result;
    if (!stage.tally.reached) {
      if (stage.step.command->frame.guard == Frame::Guard::NonEmptyText) {
        continue;  // skipped as on an empty document
      }
      result = runOnText(*stage.step.command, stage.step.values, {}, tail);
    } else if (stage.tallied()) {
      result = stage.step.command->stream.summed(stage.tally.count);
    } else {
      result = stage.run->finish(tail);
    }
    pass(k + 1, tail, tallies);
    if (!tail.empty()) sink_.write(tail);
    if (!result.message.empty()) host_.report(result);
  }
}

void StreamChain::run(OpenPieces& input, unsigned jobs) {
  // A chain that carries state works its pieces in order; more than two threads would then only
  // wait for their turn, unless the pieces are read at once.
  const bool alone = parallel();
  const unsigned workers = std::max(1U, alone || input.readsAtOnce() ? jobs : std::min(jobs, 2U));
  runOrdered<Piece>(
      workers, input.readsAtOnce(), alone,
      [&](std::size_t number, Piece& piece) {
        piece.tallies.assign(stages_.size(), {});
        return input.read(number, piece.bytes);
      },
      [&](Piece& piece) {
        if (alone) {
          runAlone(piece);
        } else {
          pass(0, piece.bytes, piece.tallies);
        }
      },
      [&](Piece& piece) {
        for (std::size_t k = 0; k < stages_.size(); ++k) stages_[k].tally.add(piece.tallies[k]);
        if (!piece.bytes.empty()) sink_.write(piece.bytes);
      });
  finish();
}

}  // namespace trelvo2::commands
