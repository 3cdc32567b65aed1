// Loading a document file as Open does.
#pragma once

#include <string>

#include "core/file_io.h"
#include "core/text_buffer.h"

namespace trelvo2 {

// A file longer than 2 bytes that starts FF FE is UTF-16 little-endian and is converted to
// Shift_JIS; any other file loads byte for byte with NUL bytes made blanks. The file is read
// whole before the document changes, so a file that cannot be read leaves the document as it
// was.
void LoadDocumentFile(const std::string& path, TextBuffer& doc, Spare spare = Spare::None);

// The same rule for bytes already read.
void loadDocumentBytes(std::string bytes, TextBuffer& doc);

}  // namespace trelvo2
