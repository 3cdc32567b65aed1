// The result on standard output, written as it comes: Shift_JIS as it is, or converted to UTF-8
// a piece at a time, so neither a result a command streams nor the UTF-8 form of the document
// is ever held whole.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "core/sjis_utf8.h"
#include "core/text_sink.h"

namespace trelvo2::cli {

class StandardOutput : public TextSink {
 public:
  explicit StandardOutput(bool toUtf8);
  // The same for a result that goes to put instead (a file being saved).
  StandardOutput(bool toUtf8, std::function<void(std::string_view)> put);
  void write(std::string_view bytes) override;
  // Whether anything, a command's streamed result among it, has been written.
  bool taken() const { return taken_; }
  // Ends the text; returns the number of bytes that had no Unicode form and became U+FFFD.
  std::size_t finish();

 private:
  std::function<void(std::string_view)> put_;
  std::optional<SjisToUtf8Stream> utf8_;
  bool taken_ = false;
};

// "-", /dev/stdout and no name at all are standard output itself.
bool isStandardOutput(const std::optional<std::string>& path);

}  // namespace trelvo2::cli
