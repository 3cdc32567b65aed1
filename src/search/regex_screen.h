// Screening a text for a regular expression before the engine runs: the bytes that every match
// holds, found by a reading of the pattern's outer sequence, let whole stretches of lines that
// lack them be passed over with a plain byte search.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/byte_search.h"
#include "search/regex_search.h"

namespace trelvo2 {

// The longest run of bytes that every match of pattern holds in the subject matched, or nothing
// when none is sure. With fold, the pattern is the folded one, and only ASCII characters,
// hiragana and kanji count: in the text as it stands, an ASCII letter or digit of the run may
// also be of the other case or width, and no other character folds to the others.
std::string requiredBytes(std::string_view pattern, bool fold);

// Whether pattern, read in Ruby syntax without folding, matches exactly its own bytes: it is not
// empty and holds only printable ASCII characters other than operators, half-width katakana and
// whole double-byte characters (no escape, no break).
bool isPlainLiteral(std::string_view pattern);

// The lines of a text (ending at CR LF) that may hold a match of regex: those that hold its
// required bytes (folded: in either case of an ASCII letter), and, folded, also those that
// hold the full-width form of a letter or digit among them; every line when it requires nothing.
class CandidateLines {
 public:
  CandidateLines(std::string_view text, const Regex& regex);
  // The start of the first candidate line at or after the line that starts at start; the
  // text's size when there is none.
  std::size_t next(std::size_t start);
  // Where the required bytes stand in the line next gave last, as the text has them (folded: in
  // either case); npos when they were not what made it a candidate.
  std::size_t found() const { return found_; }

 private:
  // The first place at or after from where the full-width form of a required letter or digit
  // may stand.
  std::size_t nextWide(std::size_t from);

  std::string_view text_;
  bool all_;
  bool fold_;
  ByteSearch search_;
  // The second bytes, after 0x82, of the full-width forms of the required letters and digits
  // in either case; none when unfolded or nothing required has one.
  std::array<bool, 256> wideTrails_{};
  bool anyWide_ = false;
  std::size_t found_ = std::string_view::npos;
  std::size_t wide_ = 0;  // nextWide's last answer, and the place it was asked from
  std::size_t wideFrom_ = 0;
  bool wideKnown_ = false;
};

}  // namespace trelvo2
