// The system clipboard for the buffer: document bytes go out as Unicode text with the
// platform's LF breaks and come back as Shift_JIS with CR LF breaks.
#pragma once

#include "core/text_buffer_ports.h"

namespace trelvo2::app {

class QtClipboard final : public Clipboard {
 public:
  std::string text() const override;
  void setText(std::string_view bytes) override;
  // True when the clipboard holds text (an empty text counts as none).
  static bool holdsText();
};

}  // namespace trelvo2::app
