// BinHex text of any bytes, with or without its colons.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codes/jconvert_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (trelvo2::DecodeBinHex(text).size() > size / 4 * 3 + 2) __builtin_trap();
  return 0;
}
