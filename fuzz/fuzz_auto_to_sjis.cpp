// The classification and the decoder it picks, on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codes/jconvert_jis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  trelvo2::AutoToSjis(text);
  return 0;
}
