#include "commands/deletion/search_lines.h"

#include "commands/deletion/matching_lines.h"
#include "commands/deletion/phrase_set.h"
#include "commands/frame/line_rewrite.h"
#include "core/byte_search.h"

namespace trelvo2::commands {
namespace {

bool holds(std::string_view text, std::string_view phrase) {
  return ByteSearch(text, phrase, CaseMode::Sensitive).next(0) != ByteSearch::npos;
}

}  // namespace

void deleteLinesWith(TextBuffer& doc, std::string_view phrase) {
  if (!holds(doc.Text(), phrase)) return;
  const TextLines::UpdateBracket bracket(doc.Lines());
  doc.SetFocus();
  std::size_t caret = 0;
  // Each deleted line leaves the modified flag set and the caret where the line was; a text
  // written whole does the former, the caret is then put back.
  doc.RewriteInPlace(TextBuffer::Rewrite::WholeText, [&](std::string& bytes) {
    caret = removeMatchingLines(bytes, phrase, [](std::string_view) {}).lastAt;
  });
  doc.SetSelStart(static_cast<Pos>(caret));
}

std::size_t extractLinesWith(TextBuffer& doc, std::string_view phrase) {
  const TextLines::UpdateBracket bracket(doc.Lines());
  if (holds(doc.Text(), phrase)) doc.SetFocus();
  std::size_t count = 0;
  // The taken lines, each with a break, are never longer than the text with its last line ended,
  // so the list is reserved whole before the first byte moves and no step after can fail. Taken
  // in the order of the text, they are kept where they lie.
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [&](std::string& bytes) {
        if (phrase.find('\n') == std::string_view::npos) {
          count = keepMatchingLines(bytes, phrase);
          return;
        }
        LineList taken;
        taken.reserve(bytes.size() + kFinalBreakGrowth);
        count = removeMatchingLines(bytes, phrase, [&](std::string_view line) {
                  taken.add(line);
                }).count;
        bytes = taken.takeJoined();
      },
      kFinalBreakGrowth);
  return count;
}

void deleteLinesWithAny(TextBuffer& doc, const std::vector<std::string>& phrases) {
  const PhraseSet set(phrases);
  keepSplitLines(doc, TextBuffer::Rewrite::LineList,
                 [&](std::string_view line) { return !set.anyIn(line); });
}

}  // namespace trelvo2::commands
