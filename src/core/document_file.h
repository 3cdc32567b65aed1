// Loading a document file as Open does.
#pragma once

#include <string>

#include "core/text_buffer.h"

namespace trelvo2 {

// A file longer than 2 bytes that starts FF FE is UTF-16 little-endian and is converted to
// Shift_JIS; any other file loads byte for byte with NUL bytes made blanks. The document is
// emptied first, so after a failed read it is empty.
void LoadDocumentFile(const std::string& path, TextLines& lines);

// The same rule for bytes already read.
void loadDocumentBytes(std::string bytes, TextLines& lines);

}  // namespace trelvo2
