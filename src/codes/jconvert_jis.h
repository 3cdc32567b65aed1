// JIS (ISO-2022-JP) and EUC-JP text to Shift_JIS, and the choice between them by the text's
// own bytes.
#pragma once

#include <string>
#include <string_view>

namespace trelvo2 {

// The JIS X 0208 row and cell bytes as a Shift_JIS pair. Bytes outside 0x21-0x7E are not
// refused: the arithmetic runs on them too, each result byte kept to its low eight bits.
std::string JisPairToSjis(unsigned char j1, unsigned char j2);

// The way back, for a Shift_JIS lead byte s1 and trail byte s2.
struct JisPair {
  unsigned char row;
  unsigned char cell;
};
JisPair sjisToJisPair(unsigned char s1, unsigned char s2);

// ESC $ x turns double-byte pairs on and ESC ( x off; only a byte that begins a step is taken
// for ESC. An escape sequence cut off by the end of the text is dropped; a lone byte left in
// double-byte mode at the end is kept as it is.
std::string JisToSjis(std::string_view text);

// 0x8E xx is half-width katakana xx; every other byte 0x81-0xFE pairs with the next one. A lead
// byte that ends the text is kept as it is.
std::string EucToSjis(std::string_view text);

// JisToSjis for JIS83 and JIS78 text, EucToSjis for EUC text; any other text unchanged.
std::string AutoToSjis(std::string_view text);

}  // namespace trelvo2
