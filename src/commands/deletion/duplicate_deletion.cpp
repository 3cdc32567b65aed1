#include "commands/deletion/duplicate_deletion.h"

#include <string>
#include <string_view>

#include "commands/frame/line_rewrite.h"

namespace trelvo2::commands {
namespace {

// Tells, line after line, whether a line's item equals the item of the line read just before
// it. The item is kept as a copy: an in-place rewrite may already have moved the earlier bytes.
class ItemRepeats {
 public:
  explicit ItemRepeats(std::size_t width) : width_(width) {}
  bool operator()(std::string_view line) {
    const std::string_view item = line.substr(0, width_);
    const bool repeats = !first_ && item == previous_;
    first_ = false;
    previous_.assign(item);
    return repeats;
  }

 private:
  std::size_t width_;
  std::string previous_;
  bool first_ = true;
};

}  // namespace

void deleteRepeatedLines(TextBuffer& doc) {
  if (doc.GetTextLen() == 0) return;
  const TextLines& lines = doc.Lines();
  const int count = lines.Count();
  // Deleting bottom-up the upper line of every equal pair drops exactly the lines equal to the
  // line below them.
  const auto dropped = [&](int i) { return i + 1 < count && lines[i] == lines[i + 1]; };
  int first = 0;
  while (first < count && !dropped(first)) ++first;
  if (first == count) return;  // nothing deleted: the document is not written at all
  const Pos from = doc.LineIndex(first);
  std::string tail;
  tail.reserve(static_cast<std::size_t>(doc.GetTextLen() - from));
  for (int i = first; i < count; ++i) {
    if (dropped(i)) continue;
    const Pos start = doc.LineIndex(i);
    const Pos end = i + 1 < count ? doc.LineIndex(i + 1) : doc.GetTextLen();
    tail.append(doc.Text(), static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  }
  // One write from the first dropped line on; the caret ends where that line began, as after
  // deleting the lines one by one from the bottom.
  const TextLines::UpdateBracket bracket(doc.Lines());
  doc.SetSelection(from, doc.GetTextLen() - from);
  doc.SetSelText(tail);
  doc.SetSelStart(from);
}

void deleteRepeatedItems(TextBuffer& doc, int value) {
  const std::size_t width = value > 1 ? static_cast<std::size_t>(value) - 1 : 0;
  if (doc.GetTextLen() == 0) {
    doc.Lines().Clear();  // the rebuild's clear, with nothing to add after it
    return;
  }
  ItemRepeats repeats(width);
  keepSplitLines(doc, TextBuffer::Rewrite::Rebuild,
                 [&](std::string_view line) { return !repeats(line); });
}

void deleteLine(TextBuffer& doc, int line) {
  if (line >= 1) doc.Lines().Delete(line - 1);
}

}  // namespace trelvo2::commands
