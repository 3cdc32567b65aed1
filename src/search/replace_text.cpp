#include "search/replace_text.h"


#include "core/session.h"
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
  PhraseFilter accept;
  if (wholeWord) {
    accept = [n = find.size()](std::string_view searched, std::size_t at) {
      const auto breakAt = [&](std::size_t p) {
        return p >= searched.size() || isWordBreakByte(static_cast<unsigned char>(searched[p]));
      };
      return (at == 0 || breakAt(at - 1)) && breakAt(at + n);
    };
  }
  ReplaceResult replaced = replaceEvery(text, find, replacement, mode, accept);
  if (replaced.count == 0) return {};
  return {std::move(replaced.text), replaced.count, static_cast<Pos>(replaced.end)};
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
