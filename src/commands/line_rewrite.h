// The two line-wise rewrites every document command is built on.
#pragma once

#include <string_view>

#include "core/line_list.h"
#include "core/text_buffer.h"

namespace trelvo2::commands {

// Line-list rewrite: each line of the document goes through transform(line, out), which adds
// its result to out; the list then replaces all lines at once (Lines.Assign).
template <typename Transform>
void rewriteLines(TextBuffer& doc, Transform&& transform) {
  LineList out;
  out.reserve(doc.Text().size() + 2);
  const int count = doc.Lines().Count();
  for (int i = 0; i < count; ++i) transform(doc.Lines()[i], out);
  doc.Lines().Assign(std::move(out));
}

// Rebuild from the text: the document is cleared and the kept lines are added back in one
// update bracket.
inline void rebuildLines(TextBuffer& doc, LineList&& kept) {
  doc.Lines().Clear();
  doc.Lines().BeginUpdate();
  doc.Lines().AddAll(std::move(kept));
  doc.Lines().EndUpdate();
}

}  // namespace trelvo2::commands
