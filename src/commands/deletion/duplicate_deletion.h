// Deleting repeated adjacent lines, lines whose leading item repeats, and one line.
#pragma once

#include "core/text_buffer.h"

namespace trelvo2::commands {

void deleteRepeatedLines(TextBuffer& doc);  // Msameline1Click
// value: the number typed; the item is its first value - 1 bytes (none below 1).
void deleteRepeatedItems(TextBuffer& doc, int value);  // MopacdeleteClick
// Line counted from 1; nothing happens when it is no line of the document.
void deleteLine(TextBuffer& doc, int line);  // MonelinedeleteClick

}  // namespace trelvo2::commands
