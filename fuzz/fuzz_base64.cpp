// Base64 of any bytes: foreign characters, breaks inside groups, cut-off groups.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codes/jconvert_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Three bytes for each four characters at most.
  if (trelvo2::DecodeBase64(text).size() > size / 4 * 3 + 2) __builtin_trap();
  return 0;
}
