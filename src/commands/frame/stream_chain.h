// A chain of commands run over a text in pieces: each command gets whole lines, the result goes
// out as it is made, and the messages, the result and the skipped commands are those of the
// chain run on the whole document.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/frame/command.h"
#include "commands/frame/run_command.h"
#include "commands/frame/stream_runs.h"
#include "core/open_pieces.h"
#include "core/text_sink.h"

namespace trelvo2::commands {

struct StreamStep {
  const CommandDecl* command;
  ParamValues values;
  std::optional<std::size_t> lines = {};  // Counted: the lines of the text the step gets
};

class StreamChain {
 public:
  // Null unless every step streams with its values.
  static std::unique_ptr<StreamChain> make(std::vector<StreamStep> steps, TextSink& sink,
                                           FrameHost& host);
  ~StreamChain();
  StreamChain(const StreamChain&) = delete;
  StreamChain& operator=(const StreamChain&) = delete;

  // Reads the input to its end through the chain, then ends every command in order. Up to jobs
  // threads read pieces and take them through the chain, the sink's writing runs on a thread of
  // its own; a file's pieces are read at once, and a chain whose commands keep nothing between
  // pieces runs them at once too. At most 2 jobs + 2 pieces are held.
  void run(OpenPieces& input, unsigned jobs);
  // Whether its pieces may run at once.
  bool parallel() const;

 private:
  struct Stage;
  struct Tally;
  struct Piece;
  StreamChain(std::vector<Stage> stages, TextSink& sink, FrameHost& host);
  // Takes bytes through the steps from `first` on, in place, holding back at each step what
  // follows the last CR LF given to it; bytes end as what the last step gives on.
  void pass(std::size_t first, std::string& bytes, std::vector<Tally>& tallies);
  // One step's run on whole lines (or the last line), the step's count added to tally.
  void give(Stage& stage, std::string& bytes, Tally& tally);
  // The same as pass for a piece alone, where no step holds anything back.
  void runAlone(Piece& piece) const;
  // A counted step's run on bytes, its count added to tally.
  void count(const Stage& stage, std::string& bytes, PieceDocument& doc, Tally& tally) const;
  void finish();

  std::vector<Stage> stages_;
  TextSink& sink_;
  FrameHost& host_;
  PieceDocument doc_;  // the counted steps' document when the pieces go one after another
};

}  // namespace trelvo2::commands
