// Shift_JIS documents out as UTF-8: the one conversion of Shift_JIS into UTF-8, for output files
// and messages alike, counting what Unicode cannot hold instead of dropping it silently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace trelvo2 {

struct ConvertedText {
  std::string bytes;
  std::size_t lost = 0;  // characters the target cannot hold, each replaced
};

// Shift_JIS bytes with no Unicode form (a lone lead byte, 0x80, 0xA0, 0xFD-0xFF, an unassigned
// pair) become U+FFFD.
ConvertedText sjisToUtf8(std::string_view sjis);

// The same a piece at a time, for a text that is never held whole: the UTF-8 goes to `put` in
// pieces of a few hundred kilobytes at most, and a character split between two pieces of the
// Shift_JIS text is joined.
class SjisToUtf8Stream {
 public:
  explicit SjisToUtf8Stream(std::function<void(std::string_view)> put);
  void write(std::string_view sjis);
  // The end of the text: a lead byte still waiting for its trail byte stands alone.
  void finish();
  std::size_t lost() const { return lost_; }

 private:
  // Writes the UTF-8 of one table entry at w and counts it when it was lost.
  char* writeEntry(char* w, std::uint32_t entry);

  std::function<void(std::string_view)> put_;
  std::string out_;            // the UTF-8 of one block, its room kept
  std::uint16_t pending_ = 0;  // a lead byte at the end of the last piece, plus 0x100
  std::size_t lost_ = 0;
};

}  // namespace trelvo2
