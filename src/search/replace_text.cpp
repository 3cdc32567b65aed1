#include "search/replace_text.h"

#include <algorithm>

#include "core/byte_search.h"
#include "core/session.h"
#include "core/text_buffer.h"
#include "search/find_text.h"
#include "search/regex_find.h"

namespace trelvo2 {

std::optional<Range> findFirstBytes(std::string_view text, std::string_view find) {
  const std::size_t at = ByteSearch(text, find, CaseMode::Sensitive).next(0);
  if (at == ByteSearch::npos) return std::nullopt;
  return Range{static_cast<Pos>(at), static_cast<Pos>(find.size())};
}

bool replaceFindNext(TextBuffer& doc, ReplaceState& state) {
  if (state.regex) return replaceRegexFindNext(doc, state);
  state.found = false;
  const std::optional<Range> match = findFirstBytes(doc.Text(), state.findText);
  if (!match) return false;
  doc.SetSelStart(match->start);
  doc.SetSelLength(match->length);
  state.found = true;
  return true;
}

bool holdsFoundOccurrence(const TextBuffer& doc, const ReplaceState& state) {
  if (state.regex) return holdsRegexMatch(doc, state);
  return state.found && !state.findText.empty() &&
         std::string_view(doc.Text())
                 .substr(static_cast<std::size_t>(doc.SelStart()),
                         static_cast<std::size_t>(doc.SelLength())) == state.findText;
}

void replaceSelection(TextBuffer& doc, const ReplaceState& state) {
  if (state.regex) {
    replaceRegexSelection(doc, state);
    return;
  }
  const Pos start = doc.SelStart();
  doc.SetSelText(state.replaceText);
  doc.SetSelStart(start + static_cast<Pos>(state.replaceText.size()));
}

namespace {

// Only occurrences with a word break (or an end of the text) on both sides, judged on the bytes
// searched.
PhraseFilter wholeWordsOf(std::string_view find) {
  return [n = find.size()](ByteSearch& searched, std::size_t at) {
    const auto breakAt = [&](std::size_t p) {
      return p >= searched.size() || isWordBreakByte(searched.at(p));
    };
    return (at == 0 || breakAt(at - 1)) && breakAt(at + n);
  };
}

// At most one offset kept per this many bytes of text for a longer replacement; denser
// occurrences are counted instead, so the list never outgrows a fraction of the text.
constexpr std::size_t kBytesPerKeptOffset = 64;
constexpr std::size_t kOffsetsAlwaysKept = 4096;

bool holdsBreakByte(std::string_view bytes) {
  return bytes.find_first_of("\r\n") != std::string_view::npos;
}

// Every occurrence replaced, the text written once and only when there is one: in its own
// storage when the replacement is no longer than the find text, or when the storage has room
// for the longer result, which spares a second copy.
ReplaceCount rewriteEvery(TextBuffer& doc, std::string_view find, std::string_view replacement,
                          CaseMode mode, const PhraseFilter& accept) {
  const std::string_view text = doc.Text();
  const std::size_t first = findPhrase(text, find, 0, mode, accept);
  if (first == std::string_view::npos) return {};
  ReplaceCount result;
  if (replacement.size() <= find.size()) {
    doc.RewriteInPlace(TextBuffer::Rewrite::WholeText, [&](std::string& bytes) {
      result = replaceInPlace(bytes, find, replacement, mode, accept, first);
    });
    return result;
  }
  const std::size_t most = std::max(text.size() / kBytesPerKeptOffset, kOffsetsAlwaysKept);
  if (const auto at = findEveryPhrase(text, find, mode, accept, first, most)) {
    const auto grow = static_cast<Pos>(replacement.size() - find.size());
    const auto growth = static_cast<Pos>(at->size()) * grow;
    const auto edit = [&](std::string& bytes) {
      result = replaceAt(bytes, *at, find.size(), replacement);
    };
    if (holdsBreakByte(find) || holdsBreakByte(replacement)) {
      doc.RewriteInPlace(TextBuffer::Rewrite::WholeText, edit, growth);
      return result;
    }
    // Each line start moves by the growth of the occurrences before it.
    std::size_t before = 0;
    doc.RewriteKeepingLines(edit, growth, [&](Pos start) {
      while (before < at->size() && static_cast<Pos>((*at)[before]) < start) ++before;
      return start + static_cast<Pos>(before) * grow;
    });
    return result;
  }
  std::string bytes = replacedCopy(text, find, replacement, result, mode, accept);
  doc.WriteRewritten(TextBuffer::Rewrite::WholeText, std::move(bytes));
  return result;
}

}  // namespace

std::size_t replaceAllInDocument(TextBuffer& doc, std::string_view find,
                                 std::string_view replacement, bool wholeWord, CaseMode mode) {
  const ReplaceCount result =
      rewriteEvery(doc, find, replacement, mode, wholeWord ? wholeWordsOf(find) : PhraseFilter());
  if (result.count > 0) doc.SetSelStart(static_cast<Pos>(result.end));
  return result.count;
}

std::size_t replaceEveryInDocument(TextBuffer& doc, std::string_view find,
                                   std::string_view replacement) {
  const std::size_t count = rewriteEvery(doc, find, replacement, CaseMode::Sensitive, {}).count;
  // The text is written back also when nothing was found, an empty find text included: the
  // caret goes to the start and the undo record is emptied as by any whole-text write.
  if (count == 0) doc.RewriteInPlace(TextBuffer::Rewrite::WholeText, [](std::string&) {});
  return count;
}

}  // namespace trelvo2
