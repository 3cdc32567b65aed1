/*
 * Decides how file bytes become the document's text. UTF-16 little-endian data led by FF FE is
 * converted to CP932. Text that has only CR LF breaks and no NUL byte is taken as it is. Anything
 * else goes through the line list's loader.
 */
#include "core/document_file.h"

#include <cstring>

#include "core/cp932.h"
#include "core/line_list.h"

namespace trelvo2 {

void loadDocumentBytes(std::string bytes, TextBuffer& doc) {
  if (bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    // An odd trailing byte is dropped: seven bytes give (7 - 2) / 2 = 2 units, and the last byte
    // is ignored.
    std::u16string units((bytes.size() - 2) / 2, u'\0');
    for (std::size_t k = 0; k < units.size(); ++k) {
      units[k] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * k]) |
                                       static_cast<unsigned char>(bytes[3 + 2 * k]) << 8);
    }
    doc.Lines().SetText(cp932::encode(units));
  } else if (hasOnlyCrLfBreaks(bytes) && !std::memchr(bytes.data(), '\0', bytes.size())) {
    // Nothing to convert: the bytes become the text as they are, in their own storage.
    doc.SetText(std::move(bytes));
  } else {
    doc.Lines().LoadFromStream(std::move(bytes));
  }
}

void LoadDocumentFile(const std::string& path, TextBuffer& doc, Spare spare) {
  loadDocumentBytes(readWholeFile(path, spare), doc);
}

}  // namespace trelvo2
