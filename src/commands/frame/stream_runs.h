// The runs over pieces that declaration rows share: the row's own run on each piece alone, and
// the carried states that several rows need (the line before, a count told at the end).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "commands/frame/command.h"
#include "core/text_buffer.h"

namespace trelvo2::commands {

// The command's own run on a document holding text, with the result's text appended to out.
// Safe to call on several threads at once for a command that keeps nothing between runs.
CommandResult runOnText(const CommandDecl& command, const ParamValues& values,
                        std::string_view text, std::string& out);

// A document that runs on piece after piece: the text goes into it and the result comes out of
// it by moving its storage, instead of both being copied for every piece.
class PieceDocument {
 public:
  // The command's own run on text, which becomes the result.
  CommandResult run(const CommandDecl& command, const ParamValues& values, std::string& text);
  // The same for a change made by the caller; gives what change gives.
  std::size_t rewrite(std::string& text, const std::function<std::size_t(TextBuffer&)>& change);

 private:
  // Puts text in the document, applies change, and moves the result back into text.
  template <class Change>
  auto inDocument(std::string& text, Change&& change);

  TextBuffer doc_;
};

// The run the command's row declares for these values, or null where they need the whole
// document; a Counted row needs the lines of the text it gets, a Tallied row has none.
std::unique_ptr<PieceRun> startPieceRun(const CommandDecl& command, const ParamValues& values,
                                        std::optional<std::size_t> lines = std::nullopt);

// Carries the last line of each piece to the front of the next, and drops that line's own
// result from the next piece's: for a command that compares each line with the one before it
// and always keeps the first line as it is.
std::unique_ptr<PieceRun> lineBeforeRun(const CommandDecl& command, const ParamValues& values);

// Gives the command whole groups of `lines` lines, counted from the text's start, holding the
// rest for the piece after: for a command that joins each run of that many lines.
std::unique_ptr<PieceRun> lineGroupsRun(const CommandDecl& command, const ParamValues& values,
                                        std::size_t lines);

// The line breaks of a text.
std::size_t countBreaks(std::string_view text);

}  // namespace trelvo2::commands
