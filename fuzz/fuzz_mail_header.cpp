// Mail-header words of any bytes, terminated or not.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codes/jconvert_mail_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  trelvo2::DecodeMailHeader(text);
  return 0;
}
