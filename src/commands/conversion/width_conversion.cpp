#include "commands/conversion/width_conversion.h"

#include <exception>

#include "codes/character_widths.h"
#include "commands/frame/line_rewrite.h"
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

// The document's own lines, as the TAB conversions take them: only CR LF ends a line, and a NUL
// or a lone CR or LF stays a byte of its line. No CR or LF is part of a double-byte character, so
// converting the whole text is converting each line; the last line gets its break.
void wideBlanksToBlanksInLines(TextBuffer& doc) {
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [](std::string& bytes) {
        if (!bytes.empty() && !endsWithCrLf(bytes)) bytes.append("\r\n");
        wideBlanksToBlanks(bytes);
      },
      kFinalBreakGrowth);
}

}  // namespace trelvo2::commands
