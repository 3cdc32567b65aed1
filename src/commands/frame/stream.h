// How a command runs over a text that comes in pieces, each but the last ending after a CR LF,
// so that a file of any size can pass through it without being held whole.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "commands/frame/param_values.h"
#include "core/text_buffer.h"

namespace trelvo2::commands {

struct CommandDecl;
struct CommandResult;

// One run of a command over the pieces of one text.
class PieceRun {
 public:
  virtual ~PieceRun() = default;
  // Rewrites one piece (never empty) in its own storage into what is ready of the result.
  virtual void piece(std::string& text) = 0;
  // After the last piece, of which there was at least one: appends the rest of the result and
  // gives what the run on the whole text gives (its message).
  virtual CommandResult finish(std::string& out) = 0;
};

// What a declaration row says of its command's streaming.
struct StreamDecl {
  enum class Kind {
    Whole,    // the command needs the whole document
    Lines,    // each line alone gives its part of the result, and a piece that ends after a
              // CR LF gives a part that does or is empty: pieces may run at once, in any order
    Tallied,  // as Lines, and each piece's run gives a count: the counts' sum makes the message
    Pieces,   // each piece alone gives its part of the result, the row's own run applied to it
    Carried,  // something goes on from piece to piece: `start` makes the run
    Counted,  // as Carried, but the run needs the number of lines of the text it gets (as
              // Lines.Count gives it), which a first pass over the input counts: `counted`
              // makes the run
  };
  Kind kind = Kind::Whole;
  // Lines, Tallied, Pieces: whether these values stream as the kind says (a phrase with a line
  // break may not); null: all. Values refused run as Carried with `start`, or whole without it.
  bool (*accepts)(const ParamValues&) = nullptr;
  // Carried: a run with these values, or null where they need the whole document.
  std::unique_ptr<PieceRun> (*start)(const CommandDecl&, const ParamValues&) = nullptr;
  // Counted: a run with these values over a text of that many lines, or null as for start.
  std::unique_ptr<PieceRun> (*counted)(const CommandDecl&, const ParamValues&,
                                       std::size_t lines) = nullptr;
  // Tallied: the run on one piece, giving its count, and what the sum of the counts gives.
  std::size_t (*count)(TextBuffer&, const ParamValues&) = nullptr;
  CommandResult (*summed)(std::size_t) = nullptr;

  // How the command streams with these values.
  Kind kindFor(const ParamValues& values) const {
    const bool filtered = kind == Kind::Lines || kind == Kind::Tallied || kind == Kind::Pieces;
    if (!filtered || !accepts || accepts(values)) return kind;
    return start ? Kind::Carried : Kind::Whole;
  }
};

// A command whose run needs nothing but one piece to rewrite that piece, and tells nothing;
// values that accepts refuses run with `otherwise` (null: the whole document).
inline StreamDecl linesStream(
    bool (*accepts)(const ParamValues&) = nullptr,
    std::unique_ptr<PieceRun> (*otherwise)(const CommandDecl&, const ParamValues&) = nullptr) {
  return {.kind = StreamDecl::Kind::Lines, .accepts = accepts, .start = otherwise};
}
inline StreamDecl talliedStream(bool (*accepts)(const ParamValues&),
                                std::size_t (*count)(TextBuffer&, const ParamValues&),
                                CommandResult (*summed)(std::size_t)) {
  return {.kind = StreamDecl::Kind::Tallied, .accepts = accepts, .count = count, .summed = summed};
}
inline StreamDecl piecesStream(bool (*accepts)(const ParamValues&) = nullptr) {
  return {.kind = StreamDecl::Kind::Pieces, .accepts = accepts};
}
inline StreamDecl carriedStream(std::unique_ptr<PieceRun> (*start)(const CommandDecl&,
                                                                   const ParamValues&)) {
  return {.kind = StreamDecl::Kind::Carried, .start = start};
}
inline StreamDecl countedStream(std::unique_ptr<PieceRun> (*counted)(const CommandDecl&,
                                                                     const ParamValues&,
                                                                     std::size_t lines)) {
  return {.kind = StreamDecl::Kind::Counted, .counted = counted};
}

// A parameter's name as a template argument.
template <std::size_t N>
struct ParamName {
  constexpr ParamName(const char (&name)[N]) { std::copy_n(name, N, text); }
  char text[N];
};

// For a command whose text parameter is matched within lines: a line break in it could match
// across a cut between pieces, so such a value needs a run that holds what may still match.
template <ParamName Name>
bool noBreakIn(const ParamValues& values) {
  return values.text(Name.text).find_first_of("\r\n") == std::string::npos;
}

}  // namespace trelvo2::commands
