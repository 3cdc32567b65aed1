// Deleting or keeping a range of byte columns in every line, never splitting a double-byte
// character. Columns count from 1; a double-byte character takes two.
#pragma once

#include "core/text_buffer.h"

namespace trelvo2::commands {

void deleteColumns(TextBuffer& doc, int start, int width);   // McolumndeleteClick
void extractColumns(TextBuffer& doc, int start, int width);  // McolumncopyClick
void deleteEndColumns(TextBuffer& doc, int count);           // Mcolumndelete2Click

}  // namespace trelvo2::commands
