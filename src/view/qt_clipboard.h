// The system clipboard for the buffer. A copy holds the exact document bytes under a private
// type beside the text, which is made only when asked for (sjis_mime_data.h); a paste takes
// those bytes when they are there, and otherwise encodes the text as Shift_JIS with CR LF
// breaks, characters it cannot hold becoming "?".
#pragma once

#include "core/text_buffer_ports.h"
#include "view/sjis_mime_data.h"

class QWidget;

namespace trelvo2::app {

class QtClipboard final : public Clipboard {
 public:
  static constexpr const char* kBytesType = SjisMimeData::kBytesType;

  // The window told when a pasted text held characters that became "?".
  void setWindow(QWidget* window) { window_ = window; }
  std::string text() const override;
  void setText(std::string_view bytes) override;
  // True when the clipboard holds text (an empty text counts as none).
  static bool holdsText();

 private:
  QWidget* window_ = nullptr;
};

}  // namespace trelvo2::app
