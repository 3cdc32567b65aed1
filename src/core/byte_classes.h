// Sets of byte values looked up sixteen or 32 bytes at a time. A value's high and low four bits
// index two tables of sixteen bit masks, as the processor's byte shuffle (SSSE3) looks them up, and
// the value is in the set when the two masks share a bit. High halves h and h + 8 share a bit, so a
// set may hold a few values more than were added: it screens, and the caller checks what passes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace trelvo2 {

class ByteClasses {
 public:
  void add(unsigned char b);
  void addAll();
  bool mayHold(unsigned char b) const { return (low_[b & 15] & high_[b >> 4]) != 0; }

  // The first place p in [from, size - 1) where text[p] may be in first and text[p + 1] in
  // second, or size - 1 when there is none (size >= 1, from < size).
  static std::size_t screenPairs(const ByteClasses& first, const ByteClasses& second,
                                 const unsigned char* text, std::size_t from, std::size_t size);

 private:
  std::array<std::uint8_t, 16> low_{};
  std::array<std::uint8_t, 16> high_{};
};

}  // namespace trelvo2
