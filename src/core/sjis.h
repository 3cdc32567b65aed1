// Shift_JIS (code page 932) character boundaries and length-keeping upper-casing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trelvo2::sjis {

inline constexpr bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

inline constexpr bool isTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Length (1 or 2) of the character that begins at byte i, which must be a character start.
// A lead byte pairs only with a valid trail byte, so CR, LF, TAB and the blank are never
// swallowed into a double-byte character.
inline std::size_t charLength(std::string_view s, std::size_t i) {
  return (isLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
          isTrailByte(static_cast<unsigned char>(s[i + 1])))
             ? 2
             : 1;
}

// Start of the character that holds byte pos, found by walking from the start of s.
std::size_t charStartAt(std::string_view s, std::size_t pos);

// True when the 2-byte blank (full-width space 0x81 0x40) begins at character start i.
inline bool isWideBlankAt(std::string_view s, std::size_t i) {
  return i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x81 &&
         static_cast<unsigned char>(s[i + 1]) == 0x40;
}

// Tells whether a character begins at k, for queries with k never decreasing, in amortised linear
// time: a byte below 0x40 is always a whole one-byte character, so the walk restarts right after
// the last such byte instead of at the start of the text.
class CharStartTracker {
 public:
  explicit CharStartTracker(std::string_view s) : s_(s) {}
  bool isCharStart(std::size_t k);

 private:
  std::string_view s_;
  std::size_t known_ = 0;  // a character start: the first one at or after the last query
};

// Upper-cases one-byte a-z and full-width ａ-ｚ; byte lengths never change and trail bytes
// (which may be 0x61-0x7A) are left alone.
std::string toUpper(std::string_view s);

}  // namespace trelvo2::sjis
