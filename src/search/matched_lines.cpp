#include "search/matched_lines.h"

#include "core/line_list.h"
#include "core/sjis.h"

namespace trelvo2 {

MatchedLines::MatchedLines(std::string_view text, const Regex& regex)
    : text_(text),
      regex_(regex),
      candidates_(text, regex),
      literal_(text, regex.folds() ? std::string_view() : regex.literal(), CaseMode::Sensitive) {}

std::optional<MatchedLines::Line> MatchedLines::next(std::size_t start) {
  if (start >= text_.size()) return std::nullopt;
  return regex_.literal().empty() || regex_.folds() ? nextByEngine(start) : nextLiteral(start);
}

std::optional<MatchedLines::Line> MatchedLines::nextByEngine(std::size_t start) {
  const std::size_t n = text_.size();
  // A folded literal is the screen's required bytes: found in either case at a character start,
  // as ASCII characters, they match in the folded line too, which keeps them.
  const bool sureWhereFound = !regex_.literal().empty();
  for (std::size_t at = candidates_.next(start); at < n;) {
    const std::size_t bytesEnd = crLfLineEnd(text_, at);
    const std::size_t found = candidates_.found();
    if (sureWhereFound && found != ByteSearch::npos && startsCharacter(at, found)) {
      return Line{at, bytesEnd};
    }
    if (regex_.matchesLine(text_.substr(at, bytesEnd - at))) return Line{at, bytesEnd};
    const std::size_t end = bytesEnd == n ? n : bytesEnd + 2;
    at = end < n ? candidates_.next(end) : n;
  }
  return std::nullopt;
}

// The literal holds no CR and no LF, so each occurrence lies within one line; one that starts
// on a trail byte is no match, and the search goes on past it.
std::optional<MatchedLines::Line> MatchedLines::nextLiteral(std::size_t start) {
  for (std::size_t from = start;;) {
    const std::size_t at = literal_.next(from);
    if (at == ByteSearch::npos) return std::nullopt;
    const std::size_t lineStart = crLfLineStart(text_, start, at);
    if (startsCharacter(lineStart, at)) return Line{lineStart, crLfLineEnd(text_, lineStart)};
    start = lineStart;
    from = at + 1;
  }
}

bool MatchedLines::startsCharacter(std::size_t lineStart, std::size_t at) {
  // A byte that cannot lead ends a character, whichever character it belongs to.
  if (at == lineStart || !sjis::isLeadByte(static_cast<unsigned char>(text_[at - 1]))) {
    return true;
  }
  // The walk reads no byte past at, which lies in the line: it sees what the engine sees.
  std::size_t i = walkedLine_ == lineStart && walkedTo_ <= at ? walkedTo_ : lineStart;
  while (i < at) i += sjis::charLength(text_, i);
  walkedLine_ = lineStart;
  walkedTo_ = i;
  return i == at;
}

}  // namespace trelvo2
