#include "core/document_file.h"

#include "core/cp932.h"
#include "core/file_io.h"

namespace trelvo2 {

void loadDocumentBytes(std::string bytes, TextLines& lines) {
  if (bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    std::u16string units((bytes.size() - 2) / 2, u'\0');
    for (std::size_t k = 0; k < units.size(); ++k) {
      units[k] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * k]) |
                                       static_cast<unsigned char>(bytes[3 + 2 * k]) << 8);
    }
    lines.SetText(cp932::encode(units));
  } else {
    lines.LoadFromStream(std::move(bytes));
  }
}

void LoadDocumentFile(const std::string& path, TextLines& lines) {
  loadDocumentBytes(readWholeFile(path), lines);
}

}  // namespace trelvo2
