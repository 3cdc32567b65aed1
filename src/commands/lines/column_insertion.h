// Inserting at a byte column of every line. Columns count from 1, a double-byte character taking
// two; no cut or insertion ever falls inside a double-byte character, and a column below 1 counts
// as column 1.
#pragma once

#include <string_view>

#include "core/text_buffer.h"

namespace trelvo2::commands {

// Each line becomes pieces of `column` bytes (one less where a double-byte character would be
// split, and the whole character where it alone would not fit), every piece but the last one
// ended with `text`.
void breakAtColumn(TextBuffer& doc, int column, std::string_view text);  // MinsertCRLFClick...

// `text` inserted once where `column` begins, in every line longer than `column` bytes.
void insertAtColumn(TextBuffer& doc, int column, std::string_view text);  // MinsertCharaClick

}  // namespace trelvo2::commands
