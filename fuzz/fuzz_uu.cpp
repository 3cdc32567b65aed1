// uuencode data lines of any bytes: values beyond six bits, short lines, cut-off groups.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codes/jconvert_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Each line's length character and break pay for its short last group.
  if (trelvo2::DecodeUu(text).size() > size + 3) __builtin_trap();
  return 0;
}
