// JIS text of any bytes: escape sequences and pairs cut off anywhere.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codes/jconvert_jis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A pair gives a pair and an escape sequence nothing: never longer than the input.
  if (trelvo2::JisToSjis(text).size() > size) __builtin_trap();
  return 0;
}
