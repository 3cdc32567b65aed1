// UTF-8 in and out on any bytes: broken sequences, lone lead bytes, unmapped pairs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codes/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  trelvo2::utf8ToSjis(text);
  trelvo2::sjisToUtf8(text);
  trelvo2::looksLikeUtf8(text);
  return 0;
}
