// Line-break detection and conversion on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codes/jconvert_breaks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Each target converts the same input; results are discarded, so only a crash or sanitizer
  // report fails the run.
  for (const auto to : {trelvo2::BreakCrLf, trelvo2::BreakCr, trelvo2::BreakLf}) {
    trelvo2::ConvertLineBreakAuto(text, to);
  }
  return 0;
}
