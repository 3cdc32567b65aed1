/*
 * Computes caret positions for the View menu's jump commands, reads and writes the line marks held
 * in Session, and counts Shift_JIS characters. Positions come from TextBuffer's line index, and
 * negative results are raised to 0.
 */
#include "search/navigation.h"

#include <algorithm>

#include "core/int_text.h"
#include "core/session.h"
#include "core/sjis.h"
#include "core/text_buffer.h"

namespace trelvo2 {

Pos lastLineCaret(const TextBuffer& doc) {
  return std::max<Pos>(doc.GetTextLen() - 1, 0);
}

Pos middleLineCaret(const TextBuffer& doc) {
  return std::max<Pos>(doc.LineIndex(doc.Lines().Count() / 2), 0);
}

Pos typedLineCaret(const TextBuffer& doc, std::string_view typed) {
  const int n = std::min(strToIntDef(typed, 0), doc.Lines().Count());
  return std::max<Pos>(doc.LineIndex(std::max(n, 1) - 1), 0);
}

int storeMark(Session& session, const TextBuffer& doc, int k) {
  // at() throws for a k outside the stored marks instead of writing beyond them.
  int& mark = session.MarkLines.at(static_cast<std::size_t>(k - 1));
  mark = doc.LineFromChar(doc.SelStart());
  return mark;
}

Pos markCaret(const Session& session, const TextBuffer& doc, int k) {
  const int n =
      std::clamp(session.MarkLines.at(static_cast<std::size_t>(k - 1)), 0, doc.Lines().Count());
  const Pos start = doc.LineIndex(n);
  return start < 0 ? doc.GetTextLen() : start;
}

std::size_t countCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    i += sjis::isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return count;
}

}  // namespace trelvo2
