// The width commands on the document.
#pragma once

#include "core/text_buffer.h"

namespace trelvo2::commands {

// The text converted, cut into lines by the line split and made the document's lines.
void halfToFull(TextBuffer& doc);
void fullToHalf(TextBuffer& doc);
// The text converted and written back whole; an error leaves the document as it was.
void halfKanaToFull(TextBuffer& doc);
// Each line with its full-width blanks made two blanks, the lines made the document's lines.
void wideBlanksToBlanksInLines(TextBuffer& doc);

}  // namespace trelvo2::commands
