// Finding a pattern at any byte of a text, either byte for byte or in the text's length-keeping
// upper-cased form, in time linear in the text whatever the pattern: the one scanner of every
// phrase search. Start positions are screened 16 at a time by their first and last bytes; those
// that pass go to a two-way search, which never compares a text byte more than a few times.
// With case ignored only short stretches of the text around the positions compared are
// upper-cased, into a buffer of the pattern's size or so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/sjis.h"
#include "core/two_way.h"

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
  // is empty. Asked again from just past the occurrence it gave, it goes on where it stopped,
  // so going through every occurrence stays linear however they overlap.
  std::size_t next(std::size_t from);
  // The last occurrence that starts at or before last; npos when there is none. Likewise for
  // the occurrences below the one it gave.
  std::size_t prev(std::size_t last);
  // Byte p (< size()) of the text searched: upper-cased when case is ignored.
  unsigned char at(std::size_t p);
  // Whether a character of the text begins at p (< size()).
  bool isCharStart(std::size_t p) { return upper_.isCharStart(p); }
  // p begins a character, and no byte below it is read from now on (see UpperCasedBytes).
  void readFrom(std::size_t p) { upper_.readFrom(p); }
  // Forgets where the scans stopped, for a text whose bytes at or after the next start
  // position asked for may have changed since.
  void forgetPlace() {
    down_ = {};
    up_ = {};
    folded_.clear();
    foldedStart_ = 0;
  }

 private:
  // The byte values of the text that can stand for a pattern byte: itself, and with case ignored
  // the one that upper-cases to it.
  struct Either {
    unsigned char a, b;
    bool has(unsigned char c) const { return c == a || c == b; }
  };

  // Where a scan stopped at an occurrence: the place and memory its next window starts with.
  struct Resume {
    std::size_t found = npos;
    std::size_t pos = npos;
    std::size_t memory = 0;
  };

  bool mayMatchAt(std::size_t p) const;
  // One bit for each of the 16 positions from p on whose first and last bytes may match.
  std::uint32_t candidates(std::size_t p) const;
  // The first start position in [p, end) that may match, or end.
  std::size_t screenUp(std::size_t p, std::size_t end) const;
  // The last start position at or below p that may match, or npos.
  std::size_t screenDown(std::size_t p) const;
  // The upper-cased bytes of the window that starts at p, case being ignored: the stretch is
  // made anew onward (ahead) or backward from it when it does not hold them.
  const unsigned char* foldedWindow(std::size_t p, bool ahead);
  // Byte q of the window that starts at p, case being ignored. A byte below 0x80 other than a
  // small letter never changes, nor does a small letter after a byte that cannot lead; only the
  // other bytes need to know where characters begin, and are read from the stretch.
  unsigned char foldedAt(std::size_t p, std::size_t q, bool ahead) {
    const auto b = static_cast<unsigned char>(text_[q]);
    if (b < 0x80) {
      if (b < 'a' || b > 'z') return b;
      if (q == 0 || !sjis::isLeadByte(static_cast<unsigned char>(text_[q - 1]))) {
        return static_cast<unsigned char>(b - 0x20);
      }
    }
    return foldedWindow(p, ahead)[q - p];
  }

  std::string_view text_;
  std::string pattern_;
  bool ignoreCase_;
  sjis::UpperCasedBytes upper_;
  Either first_{};
  Either last_{};
  TwoWay forward_;
  std::optional<TwoWay> backward_;  // the reversed pattern, made at the first upward search
  std::string folded_;              // upper-cased text from foldedStart_ on
  std::size_t foldedStart_ = 0;
  Resume down_;
  Resume up_;
};

}  // namespace trelvo2
