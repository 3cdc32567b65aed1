// The width conversions on any bytes, a lone lead byte possibly last.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codes/character_widths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  trelvo2::HanToZen(text);
  trelvo2::ZenToHan(text);
  trelvo2::HalfKanaToFull(text);
  std::string copy(text);
  trelvo2::wideBlanksToBlanks(copy);
  return 0;
}
