// The tables of the width conversions: the half-width symbols with their full-width partners and
// the kana of JIS X 0201 against the kana rows of JIS X 0208.
#pragma once

#include <array>
#include <cstdint>

namespace trelvo2::henkan {

inline constexpr std::size_t kSymbolCount = 39;

// The n-th half-width character corresponds to the n-th full-width one (Shift_JIS).
extern const std::array<unsigned char, kSymbolCount> HalfSymbols;
extern const std::array<std::uint16_t, kSymbolCount> FullSymbols;

// For each half-width code 0xA6-0xDF, the katakana cell of JIS X 0208 row 5 of the same sound,
// with the top bit set for the kana that take the voiced marks; 0 for ｰ, ﾞ and ﾟ.
inline constexpr unsigned char kVoicable = 0x80;
extern const std::array<unsigned char, 0xDF - 0xA6 + 1> HalfKanaCells;

// For each cell 0x21-0x76 of the kana rows 4 and 5: the half-width kana and its mark.
enum KanaMark : unsigned char { NoMark = 0, Voiced = 1, SemiVoiced = 2 };
struct HalfKana {
  unsigned char code;
  KanaMark mark;
};
extern const std::array<HalfKana, 0x76 - 0x21 + 1> KanaCellToHalf;

inline constexpr unsigned char kHalfVoiced = 0xDE;        // ﾞ
inline constexpr unsigned char kHalfSemiVoiced = 0xDF;    // ﾟ
inline constexpr std::uint16_t kFullVoiced = 0x814A;      // ゛
inline constexpr std::uint16_t kFullSemiVoiced = 0x814B;  // ゜

}  // namespace trelvo2::henkan
