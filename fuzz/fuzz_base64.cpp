// Base64 of any bytes: foreign characters, breaks inside groups, cut-off groups.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codes/jconvert_transfer.h"

namespace {

class Joined : public trelvo2::TextSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string whole = trelvo2::DecodeBase64(text);
  // Three bytes for each four characters at most.
  if (whole.size() > size / 4 * 3 + 2) __builtin_trap();
  // Cut where its whole groups end, a text without NUL decodes to the same bytes in two pieces.
  if (text.find('\0') == std::string_view::npos) {
    Joined joined;
    const std::size_t open = trelvo2::DecodeBase64GroupsTo(text, joined);
    if (open > size || joined.text + trelvo2::DecodeBase64(text.substr(open)) != whole) {
      __builtin_trap();
    }
  }
  return 0;
}
