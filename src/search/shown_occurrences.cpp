/*
 * Lists the occurrences shaded in a line by searching only a window of bytes around the shown
 * part, and keeping each hit that begins a character and, with whole words on, passes the word
 * rule.
 */
#include "search/shown_occurrences.h"

#include <algorithm>

#include "core/byte_search.h"
#include "core/session.h"
#include "search/find_text.h"

namespace trelvo2 {

void shownOccurrences(const FindState& state, std::string_view line, bool firstLine, Pos from,
                      Pos to, std::vector<Range>& out) {
  const auto length = static_cast<Pos>(state.text.size());
  const auto size = static_cast<Pos>(line.size());
  to = std::min(to, size);
  if (length == 0 || from >= to) return;
  // The bytes an occurrence that begins before `to` can reach, and one more for the word rule.
  const std::string_view bytes = line.substr(
      static_cast<std::size_t>(from), static_cast<std::size_t>(std::min(size, to + length) - from));
  ByteSearch search(bytes, state.text, state.matchCase ? CaseMode::Sensitive : CaseMode::Ignore);
  const auto breakAt = [&](std::size_t p) {
    return p >= bytes.size() || isWordBreakByte(search.at(p));
  };
  const auto word = [&](std::size_t at) {
    const bool before = at > 0 ? breakAt(at - 1) : !firstLine;
    return before && !breakAt(at) && breakAt(at + static_cast<std::size_t>(length));
  };
  // When from is past the line's start, byte 0 of the window is only read as the byte before a
  // hit. Each later search begins one byte on, so hits may overlap.
  for (std::size_t at = from == 0 ? 0 : 1;; ++at) {
    at = search.next(at);
    if (at == ByteSearch::npos || from + static_cast<Pos>(at) >= to) return;
    if (!search.isCharStart(at) || (state.wholeWord && !word(at))) continue;
    out.push_back(Range{from + static_cast<Pos>(at), length});
  }
}

}  // namespace trelvo2
