#include "commands/frame/stream_chain.h"

#include <deque>
#include <future>

#include "commands/frame/stream_runs.h"
#include "core/task_pool.h"

namespace trelvo2::commands {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// What the chain makes of one piece on a thread of its own.
struct PieceResult {
  std::string out;
  std::vector<bool> reached;  // by step: whether the piece brought it any bytes
};

}  // namespace

struct StreamChain::Stage {
  StreamStep step;
  std::unique_ptr<PieceRun> run;
  std::string held;  // bytes after the last CR LF given so far, waiting for their line's end
  std::string out;
  bool reached = false;  // whether any bytes came: an empty document skips or runs alone
};

std::unique_ptr<StreamChain> StreamChain::make(std::vector<StreamStep> steps, TextSink& sink,
                                               FrameHost& host) {
  std::vector<Stage> stages;
  for (StreamStep& step : steps) {
    std::unique_ptr<PieceRun> run = startPieceRun(*step.command, step.values, step.lines);
    if (!run) return nullptr;
    stages.push_back({std::move(step), std::move(run), {}, {}, false});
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
    if (kind != StreamDecl::Kind::Lines && !(last && kind == StreamDecl::Kind::Pieces)) {
      return false;
    }
  }
  return true;
}

void StreamChain::feed(std::size_t k, std::string_view bytes) {
  if (bytes.empty()) return;
  if (k == stages_.size()) {
    sink_.write(bytes);
    return;
  }
  Stage& stage = stages_[k];
  stage.reached = true;
  if (stage.held.empty()) {
    const std::size_t cut = bytes.rfind(kCrLf);
    if (cut == std::string_view::npos) {
      stage.held.assign(bytes);
      return;
    }
    give(k, bytes.substr(0, cut + kCrLf.size()));
    stage.held.assign(bytes.substr(cut + kCrLf.size()));
    return;
  }
  // A CR LF may stand across the join.
  const std::size_t searchFrom = stage.held.size() - 1;
  stage.held.append(bytes);
  const std::size_t cut = std::string_view(stage.held).substr(searchFrom).rfind(kCrLf);
  if (cut == std::string_view::npos) return;
  const std::size_t end = searchFrom + cut + kCrLf.size();
  std::string lines = stage.held.substr(0, end);
  stage.held.erase(0, end);
  give(k, lines);
}

void StreamChain::give(std::size_t k, std::string_view lines) {
  Stage& stage = stages_[k];
  stage.out.clear();
  stage.run->piece(lines, stage.out);
  feed(k + 1, stage.out);
}

void StreamChain::finish() {
  for (std::size_t k = 0; k < stages_.size(); ++k) {
    Stage& stage = stages_[k];
    if (!stage.held.empty()) {
      const std::string last = std::move(stage.held);
      stage.held.clear();
      give(k, last);
    }
    std::string tail;
    CommandResult result;
    if (stage.reached) {
      result = stage.run->finish(tail);
    } else if (stage.step.command->frame.guard == Frame::Guard::NonEmptyText) {
      continue;  // skipped as on an empty document
    } else {
      result = runOnText(*stage.step.command, stage.step.values, {}, tail);
    }
    feed(k + 1, tail);
    if (!result.message.empty()) host_.report(result);
  }
}

void StreamChain::runParallel(OpenPieces& input, unsigned jobs) {
  const auto chainOn = [this](std::string piece) {
    PieceResult result{{}, std::vector<bool>(stages_.size())};
    PieceDocument doc;
    for (std::size_t k = 0; k < stages_.size() && !piece.empty(); ++k) {
      result.reached[k] = true;
      doc.run(*stages_[k].step.command, stages_[k].step.values, piece);
    }
    result.out = std::move(piece);
    return result;
  };
  TaskPool<PieceResult> pool(jobs);
  std::deque<std::future<PieceResult>> pending;
  // The storage of results written, taken again for the next pieces: memory already in use
  // needs no fresh pages.
  std::vector<std::string> spares;
  const auto writeFirst = [&] {
    PieceResult result = pending.front().get();
    pending.pop_front();
    for (std::size_t k = 0; k < stages_.size(); ++k) {
      if (result.reached[k]) stages_[k].reached = true;
    }
    if (!result.out.empty()) sink_.write(result.out);
    if (spares.size() <= jobs) {
      result.out.clear();
      spares.push_back(std::move(result.out));
    }
  };
  for (;;) {
    if (pending.size() > jobs) writeFirst();
    std::string spare;
    if (!spares.empty()) {
      spare = std::move(spares.back());
      spares.pop_back();
    }
    std::string piece = input.nextOwned(std::move(spare));
    if (piece.empty()) break;
    pending.push_back(pool.submit(
        [chainOn, piece = std::move(piece)]() mutable { return chainOn(std::move(piece)); }));
  }
  while (!pending.empty()) writeFirst();
}

void StreamChain::run(OpenPieces& input, unsigned jobs) {
  if (jobs > 1 && parallel()) {
    runParallel(input, jobs);
  } else {
    for (std::string_view piece; !(piece = input.next()).empty();) feed(0, piece);
  }
  finish();
}

}  // namespace trelvo2::commands
