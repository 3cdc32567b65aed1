// The character-code classification on any bytes: it always gives one of its kinds, the same
// one again, and a name for every kind but the unknown one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "codes/jconvert_detect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const trelvo2::CharCodeKind kind = trelvo2::DetectCharCode(text);
  if (trelvo2::DetectCharCode(text) != kind) std::abort();
  if (kind < trelvo2::CodeUnknown || kind > trelvo2::CodeEucOrSjis) std::abort();
  if (trelvo2::charCodeKindText(kind).empty() != (kind == trelvo2::CodeUnknown)) std::abort();
  return 0;
}
