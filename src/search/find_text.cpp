#include "search/find_text.h"

#include "core/byte_search.h"
#include "core/session.h"
#include "core/text_buffer.h"
#include "search/regex_find.h"

namespace trelvo2 {
namespace {

std::optional<Range> found(std::size_t at, std::size_t length) {
  if (at == ByteSearch::npos) return std::nullopt;
  return Range{static_cast<Pos>(at), static_cast<Pos>(length)};
}

}  // namespace

std::optional<Range> SearchInText(const FindState& state, std::string_view text, Range selection) {
  const auto size = static_cast<Pos>(text.size());
  if (state.text.empty() || selection.start < 0 || selection.end() > size) return std::nullopt;
  ByteSearch search(text, state.text, state.matchCase ? CaseMode::Sensitive : CaseMode::Ignore);
  const std::size_t length = search.patternSize();
  // Without the word rule the first full match in the scan's direction is the answer.
  if (!state.wholeWord) {
    if (state.down) return found(search.next(static_cast<std::size_t>(selection.end())), length);
    if (selection.start == 0) return std::nullopt;
    return found(search.prev(static_cast<std::size_t>(selection.start - 1)), length);
  }
  // The word-by-word scan tries each start of a word in its direction: downward those after
  // the first byte past the selection (a word that begins there is skipped), upward those up to
  // the byte before it. So only the occurrences at such starts need checking.
  const auto breakAt = [&](std::size_t p) {
    return p >= text.size() || isWordBreakByte(search.at(p));
  };
  const auto accepted = [&](std::size_t at) {
    return at > 0 && breakAt(at - 1) && !breakAt(at) && breakAt(at + length);
  };
  if (state.down) {
    for (auto at = static_cast<std::size_t>(selection.end()) + 1; at < text.size(); ++at) {
      at = search.next(at);
      if (at == ByteSearch::npos) return std::nullopt;
      if (accepted(at)) return found(at, length);
    }
    return std::nullopt;
  }
  for (auto from = static_cast<std::size_t>(selection.start); from > 0;) {
    const std::size_t at = search.prev(from - 1);
    if (at == ByteSearch::npos) return std::nullopt;
    if (accepted(at)) return found(at, length);
    from = at;
  }
  return std::nullopt;
}

std::optional<Range> findInDocument(const FindState& state, const TextBuffer& doc) {
  if (state.regex) return findRegexInDocument(state, doc);
  return SearchInText(state, doc.Text(), doc.Selection());
}

}  // namespace trelvo2
