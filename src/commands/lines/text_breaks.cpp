#include "commands/lines/text_breaks.h"

#include <string>
#include <vector>

#include "core/phrase.h"

namespace trelvo2::commands {

void breakAroundText(TextBuffer& doc, std::string_view text, BreakSide side) {
  const TextLines::UpdateBracket bracket(doc.Lines());
  const std::string& source = doc.Text();
  // Occurrences are at most one per byte of the text, so the list is never given up on.
  const std::vector<std::size_t> found =
      *findEveryPhrase(source, text, CaseMode::Ignore, {}, 0, source.size());
  std::string out;
  out.reserve(source.size() + found.size() * 2);
  std::size_t copied = 0;
  for (const std::size_t at : found) {
    out.append(source, copied, at - copied);
    if (side == BreakSide::Before) out.append("\r\n", 2);
    out.append(text);
    if (side == BreakSide::After) out.append("\r\n", 2);
    copied = at + text.size();
  }
  out.append(source, copied);
  doc.WriteRewritten(TextBuffer::Rewrite::WholeText, std::move(out));
}

}  // namespace trelvo2::commands
