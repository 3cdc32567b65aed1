#include "search/find_text.h"

#include "core/session.h"
#include "core/sjis.h"
#include "core/text_buffer.h"

namespace trelvo2 {
namespace {

bool breakAt(std::string_view text, std::size_t p) {
  return p >= text.size() || isWordBreakByte(static_cast<unsigned char>(text[p]));
}

// Where a word-by-word scan stops: a byte after a word break (never the first byte of the text)
// that is no break itself.
bool wordStartAt(std::string_view text, std::size_t p) {
  return p > 0 && breakAt(text, p - 1) && !breakAt(text, p);
}

std::optional<Range> found(std::size_t at, std::string_view find) {
  if (at == std::string_view::npos) return std::nullopt;
  return Range{static_cast<Pos>(at), static_cast<Pos>(find.size())};
}

}  // namespace

std::optional<Range> searchBytes(std::string_view find, std::string_view text,
                                 const FindOptions& options, Range selection) {
  const auto size = static_cast<Pos>(text.size());
  if (find.empty() || selection.start < 0 || selection.end() > size) return std::nullopt;
  // Without the word rule the first full match in the scan's direction is the answer, which
  // the library finds without a byte-by-byte loop.
  if (!options.wholeWord) {
    if (options.down)
      return found(text.find(find, static_cast<std::size_t>(selection.end())), find);
    if (selection.start == 0) return std::nullopt;
    return found(text.rfind(find, static_cast<std::size_t>(selection.start - 1)), find);
  }
  // The word-by-word scan tries each start of a word in its direction: downward those after
  // the first byte past the selection (a word that begins there is skipped), upward those up to
  // the byte before it. So only the occurrences at such starts need checking, found by the
  // library's search.
  const auto accepted = [&](std::size_t at) {
    return wordStartAt(text, at) && breakAt(text, at + find.size());
  };
  if (options.down) {
    for (auto at = static_cast<std::size_t>(selection.end()) + 1; at < text.size(); ++at) {
      at = text.find(find, at);
      if (at == std::string_view::npos) return std::nullopt;
      if (accepted(at)) return found(at, find);
    }
    return std::nullopt;
  }
  for (auto from = static_cast<std::size_t>(selection.start); from > 0;) {
    const std::size_t at = text.rfind(find, from - 1);
    if (at == std::string_view::npos) return std::nullopt;
    if (accepted(at)) return found(at, find);
    from = at;
  }
  return std::nullopt;
}

std::optional<Range> SearchInText(const FindState& state, std::string_view text, Range selection) {
  const FindOptions options{state.down, state.wholeWord};
  if (state.matchCase) return searchBytes(state.text, text, options, selection);
  return searchBytes(sjis::toUpper(state.text), sjis::toUpper(text), options, selection);
}

std::string_view UpperCasedText::of(const TextBuffer& doc) {
  if (doc_ != &doc || revision_ != doc.Revision()) {
    upper_ = sjis::toUpper(doc.Text());
    doc_ = &doc;
    revision_ = doc.Revision();
  }
  return upper_;
}

std::optional<Range> findInDocument(const FindState& state, const TextBuffer& doc,
                                    UpperCasedText& cache) {
  const FindOptions options{state.down, state.wholeWord};
  if (state.matchCase) return searchBytes(state.text, doc.Text(), options, doc.Selection());
  return searchBytes(sjis::toUpper(state.text), cache.of(doc), options, doc.Selection());
}

}  // namespace trelvo2
