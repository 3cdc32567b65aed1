// UTF-8 files into Shift_JIS documents and documents out as UTF-8, counting what the other side
// cannot hold instead of dropping it silently.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trelvo2 {

struct ConvertedText {
  std::string bytes;
  std::size_t lost = 0;  // characters the target cannot hold, each replaced
};

// A byte-order mark at the start is dropped; characters CP932 cannot hold, and bytes that are
// no UTF-8, become "?".
ConvertedText utf8ToSjis(std::string_view utf8);

// Shift_JIS bytes with no Unicode form (a lone lead byte, 0x80, 0xA0, 0xFD-0xFF, an unassigned
// pair) become U+FFFD.
ConvertedText sjisToUtf8(std::string_view sjis);

// True when text is valid UTF-8 and holds at least one character outside ASCII.
bool looksLikeUtf8(std::string_view text);

}  // namespace trelvo2
