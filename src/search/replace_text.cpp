#include "search/replace_text.h"

#include <algorithm>
#include <functional>

#include "core/session.h"
#include "core/sjis.h"
#include "core/text_buffer.h"
#include "search/find_text.h"

namespace trelvo2 {

std::optional<Range> findFirstBytes(std::string_view text, std::string_view find) {
  if (find.empty()) return std::nullopt;
  const std::size_t at = text.find(find);
  if (at == std::string_view::npos) return std::nullopt;
  return Range{static_cast<Pos>(at), static_cast<Pos>(find.size())};
}

bool replaceFindNext(TextBuffer& doc, ReplaceState& state) {
  state.found = false;
  const std::optional<Range> match = findFirstBytes(doc.Text(), state.findText);
  if (!match) return false;
  doc.SetSelStart(match->start);
  doc.SetSelLength(match->length);
  state.found = true;
  return true;
}

bool holdsFoundOccurrence(const TextBuffer& doc, const ReplaceState& state) {
  return state.found && !state.findText.empty() &&
         std::string_view(doc.Text())
                 .substr(static_cast<std::size_t>(doc.SelStart()),
                         static_cast<std::size_t>(doc.SelLength())) == state.findText;
}

void replaceSelection(TextBuffer& doc, const ReplaceState& state) {
  const Pos start = doc.SelStart();
  doc.SetSelText(state.replaceText);
  doc.SetSelStart(start + static_cast<Pos>(state.replaceText.size()));
}

WordReplaceResult replaceWords(std::string_view text, std::string_view find,
                               std::string_view replacement, bool wholeWord, CaseMode mode) {
  WordReplaceResult result;
  if (find.empty()) return result;
  // Upper-casing keeps byte lengths, so offsets found in the upper-cased copy hold in the text.
  std::string upperText, upperFind;
  std::string_view haystack = text, needle = find;
  if (mode == CaseMode::Ignore) {
    upperText = sjis::toUpper(text);
    upperFind = sjis::toUpper(find);
    haystack = upperText;
    needle = upperFind;
  }
  const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
  sjis::CharStartTracker starts(haystack);
  const auto breakAt = [&](std::size_t p) {
    return p >= haystack.size() || isWordBreakByte(static_cast<unsigned char>(haystack[p]));
  };
  std::size_t copied = 0;
  std::size_t from = 0;
  while (from + needle.size() <= haystack.size()) {
    const auto hit =
        std::search(haystack.begin() + static_cast<std::ptrdiff_t>(from), haystack.end(), searcher);
    if (hit == haystack.end()) break;
    const auto at = static_cast<std::size_t>(hit - haystack.begin());
    const bool word = !wholeWord || ((at == 0 || breakAt(at - 1)) && breakAt(at + needle.size()));
    if (!starts.isCharStart(at) || !word) {
      from = at + 1;
      continue;
    }
    if (result.count == 0) result.text.reserve(text.size());
    result.text.append(text.substr(copied, at - copied)).append(replacement);
    result.caret = static_cast<Pos>(result.text.size());
    copied = at + needle.size();
    from = copied;
    ++result.count;
  }
  if (result.count > 0) result.text.append(text.substr(copied));
  return result;
}

std::size_t replaceAllInDocument(TextBuffer& doc, std::string_view find,
                                 std::string_view replacement, bool wholeWord, CaseMode mode) {
  WordReplaceResult result = replaceWords(doc.Text(), find, replacement, wholeWord, mode);
  if (result.count == 0) return 0;
  doc.WriteRewritten(TextBuffer::Rewrite::WholeText, std::move(result.text));
  doc.SetSelStart(result.caret);
  return result.count;
}

std::size_t replaceEveryInDocument(TextBuffer& doc, std::string_view find,
                                   std::string_view replacement) {
  ReplaceResult result = replaceEvery(doc.Text(), find, replacement);
  if (result.count > 0) doc.WriteRewritten(TextBuffer::Rewrite::WholeText, std::move(result.text));
  return result.count;
}

}  // namespace trelvo2
