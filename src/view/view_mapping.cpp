/*
 * Maps byte offsets to view units, a CR LF pair counting as one and any other unit being one
 * character by sjis::charLength, and derives line facts from TextBuffer's line index.
 */
#include "view/view_mapping.h"

#include "core/sjis.h"

namespace trelvo2::app {

Pos unitLength(std::string_view text, Pos i) {
  const auto at = static_cast<std::size_t>(i);
  if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') return 2;
  return static_cast<Pos>(sjis::charLength(text, at));
}

Pos walkUnits(std::string_view text, Pos from, Pos units, Pos limit) {
  Pos p = from;
  for (Pos n = 0; n < units && p < limit; ++n) p += unitLength(text, p);
  // A unit that crosses limit is cut back to limit.
  return p < limit ? p : limit;
}

Pos countUnits(std::string_view text, Pos from, Pos to) {
  Pos n = 0;
  for (Pos p = from; p < to; p += unitLength(text, p)) ++n;
  return n;
}

Pos lineEnd(const TextBuffer& doc, int line) {
  const Pos next = doc.LineIndex(line + 1);
  // A following line starts two bytes after this line's CR LF; with none (a negative index) the
  // line runs to the text end.
  return next >= 0 ? next - 2 : doc.GetTextLen();
}

int lineStartCount(const TextBuffer& doc) {
  return doc.LineFromChar(doc.GetTextLen()) + 1;
}

}  // namespace trelvo2::app
