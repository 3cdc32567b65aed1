// EUC-JP text of any bytes, a lead byte possibly last.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codes/jconvert_jis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (trelvo2::EucToSjis(text).size() > size) __builtin_trap();
  return 0;
}
