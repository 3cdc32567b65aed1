// Deletion of blanks, TABs, empty lines and line breaks, each over the whole document.
#pragma once

#include "core/text_buffer.h"

namespace trelvo2::commands {

void deleteEmptyLines(TextBuffer& doc);     // Mtrim1Click
void trimLineStarts(TextBuffer& doc);       // MtrimL1Click
void trimLineEnds(TextBuffer& doc);         // MtrimR1Click
void deleteAllBlanks(TextBuffer& doc);      // Mall1bytetrim1Click
void deleteAllWideBlanks(TextBuffer& doc);  // Mall2bytetrim1Click
void deleteAllTabs(TextBuffer& doc);        // Malltabdelete1Click
void deleteLeadingTabs(TextBuffer& doc);    // Mtoptabdelete1Click
void deleteLineBreaks(TextBuffer& doc);     // McrdelClick

}  // namespace trelvo2::commands
