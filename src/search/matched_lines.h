// The lines of a text in which a regular expression matches, found in order. Lines end at CR LF
// and each is matched without its break, as Regex::matchesLine would. A plain literal is found by
// a byte search over the whole text, kept to the character starts the engine would try; any
// other pattern runs the engine on the lines the screen lets through, unless a folded literal
// found there settles it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/byte_search.h"
#include "search/regex_screen.h"
#include "search/regex_search.h"

namespace trelvo2 {

class MatchedLines {
 public:
  // text and regex must outlive the search.
  MatchedLines(std::string_view text, const Regex& regex);

  struct Line {
    std::size_t start;
    std::size_t bytesEnd;  // its CR, or the text's end for a last line without a break
  };
  // The first matched line that starts at or after start, itself a line start. A match stopped
  // as too complex throws as Regex::matchesLine does.
  std::optional<Line> next(std::size_t start);

 private:
  std::optional<Line> nextByEngine(std::size_t start);
  std::optional<Line> nextLiteral(std::size_t start);
  // Whether a character begins at `at` in the line that begins at lineStart, characters being
  // read from the line's start as the engine reads them.
  bool startsCharacter(std::size_t lineStart, std::size_t at);

  std::string_view text_;
  const Regex& regex_;
  CandidateLines candidates_;
  ByteSearch literal_;
  // The last character start that walking a line found, and that line's start.
  std::size_t walkedLine_ = std::string_view::npos;
  std::size_t walkedTo_ = 0;
};

}  // namespace trelvo2
