#include "commands/conversion/width_conversion.h"

#include <exception>

#include "codes/character_widths.h"
#include "core/line_list.h"

namespace trelvo2::commands {
namespace {

std::string splitJoined(std::string_view text) {
  LineList lines;
  lines.reserve(text.size() + 2);
  forEachSplitLine(text, [&](std::string_view line) { lines.add(line); });
  return lines.takeJoined();
}

}  // namespace

void halfToFull(TextBuffer& doc) {
  doc.WriteRewritten(TextBuffer::Rewrite::LineList, splitJoined(HanToZen(doc.Text())));
}

void fullToHalf(TextBuffer& doc) {
  doc.WriteRewritten(TextBuffer::Rewrite::LineList, splitJoined(ZenToHan(doc.Text())));
}

void halfKanaToFull(TextBuffer& doc) {
  try {
    doc.SetText(HalfKanaToFull(doc.Text()));
  } catch (const std::exception&) {
    // The command reports nothing; the document stays as it was.
  }
}

// No CR, LF or NUL is part of a double-byte character, so converting the whole text is
// converting each of its lines.
void wideBlanksToBlanksInLines(TextBuffer& doc) {
  doc.WriteRewritten(TextBuffer::Rewrite::LineList, splitJoined(wideBlanksToBlanks(doc.Text())));
}

}  // namespace trelvo2::commands
