// Reworking each line in place: TABs into another byte, and the characters of a line reversed.
#pragma once

#include "core/text_buffer.h"

namespace trelvo2::commands {

// Every TAB becomes `replacement`, one byte for one.
void replaceTabs(TextBuffer& doc, char replacement);  // Mtabtospace1Click...

// The characters of every line in reverse order, each double-byte character kept whole.
void reverseLines(TextBuffer& doc);  // Mreverse1Click

}  // namespace trelvo2::commands
