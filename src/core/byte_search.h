// Finding a pattern at any byte of a text, either byte for byte or in the text's length-keeping
// upper-cased form, which is read in place instead of being copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/sjis.h"

namespace trelvo2 {

enum class CaseMode { Sensitive, Ignore };

class ByteSearch {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  // With CaseMode::Ignore the pattern is upper-cased here and matched against the upper-cased
  // text. The text must outlive the search.
  ByteSearch(std::string_view text, std::string_view pattern, CaseMode mode);

  std::size_t size() const { return upper_.size(); }
  std::size_t patternSize() const { return pattern_.size(); }
  // The first occurrence that starts at or after from; npos when there is none or the pattern
  // is empty.
  std::size_t next(std::size_t from);
  // The last occurrence that starts at or before last; npos when there is none.
  std::size_t prev(std::size_t last);
  // Byte p (< size()) of the text searched: upper-cased when case is ignored.
  unsigned char at(std::size_t p);
  // Whether a character of the text begins at p (< size()).
  bool isCharStart(std::size_t p) { return upper_.isCharStart(p); }
  // p begins a character, and no byte below it is read from now on (see UpperCasedBytes).
  void readFrom(std::size_t p) { upper_.readFrom(p); }

 private:
  // The byte values of the text that can stand for a pattern byte: itself, and with case ignored
  // the one that upper-cases to it.
  struct Either {
    unsigned char a, b;
    bool has(unsigned char c) const { return c == a || c == b; }
  };

  bool matchesAt(std::size_t p);
  bool mayMatchAt(std::size_t p) const;
  // One bit for each of the 16 positions from p on whose first and last bytes may match.
  std::uint32_t candidates(std::size_t p) const;

  std::string_view text_;
  std::string pattern_;
  bool ignoreCase_;
  sjis::UpperCasedBytes upper_;
  Either first_{};
  Either last_{};
};

}  // namespace trelvo2
