// A chain of commands run over a text in pieces: each command gets whole lines, the result goes
// out as it is made, and the messages, the result and the skipped commands are those of the
// chain run on the whole document.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/frame/command.h"
#include "commands/frame/run_command.h"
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

  // Reads the input to its end through the chain, then ends every command in order. With
  // jobs > 1 a chain whose commands keep nothing between pieces runs that many pieces at once;
  // at most jobs + 1 are held.
  void run(OpenPieces& input, unsigned jobs);
  // Whether its pieces may run at once.
  bool parallel() const;

 private:
  struct Stage;
  StreamChain(std::vector<Stage> stages, TextSink& sink, FrameHost& host);
  void feed(std::size_t k, std::string_view bytes);
  void give(std::size_t k, std::string_view lines);
  void runParallel(OpenPieces& input, unsigned jobs);
  void finish();

  std::vector<Stage> stages_;
  TextSink& sink_;
  FrameHost& host_;
};

}  // namespace trelvo2::commands
