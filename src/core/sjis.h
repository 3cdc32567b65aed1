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
// time: a byte that cannot lead ends the character that holds it, so the walk restarts right
// after the last such byte instead of at the start of the text.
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

// The bytes of toUpper(s) read where they are, without the upper-cased copy. A byte's case
// depends on whether a character begins there, which is judged from the bytes just before it;
// what was learned about a run of lead-byte values is kept, so scans in either direction stay
// linear.
class UpperCasedBytes {
 public:
  explicit UpperCasedBytes(std::string_view s) : s_(s) {}
  std::size_t size() const { return s_.size(); }
  // Byte p (< size()) of toUpper(s).
  unsigned char at(std::size_t p);
  // Whether toUpper(s) holds upper at p (p + upper.size() <= size()).
  bool equalAt(std::size_t p, std::string_view upper);
  // Bytes [p, p + count) of toUpper(s) (p + count <= size()) written to out.
  void copyTo(std::size_t p, std::size_t count, char* out);
  // Whether a character of s begins at p (< size()).
  bool isCharStart(std::size_t p);
  // p begins a character, and no byte below it is read from now on: the bytes there may be
  // rewritten by the caller meanwhile.
  void readFrom(std::size_t p) { floor_ = p; }

 private:
  unsigned char byte(std::size_t p) const { return static_cast<unsigned char>(s_[p]); }
  // Gives visit(i, b) the upper-cased byte b at p + i for i from 0 below count, in order, until
  // visit returns false; returns whether it never did.
  template <class Visit>
  bool walk(std::size_t p, std::size_t count, Visit visit);

  std::string_view s_;
  std::size_t floor_ = 0;
  // [runStart_, runEnd_): lead-byte values only, and a character begins at runStart_.
  std::size_t runStart_ = 0;
  std::size_t runEnd_ = 0;
};

}  // namespace trelvo2::sjis
