// Screening a text for a regular expression before the engine runs: the bytes that every match
// holds, found by a reading of the pattern's outer sequence, let whole stretches of lines that
// lack them be passed over with a plain byte search.
#pragma once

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

// The lines of a text (ending at CR LF) that may hold a match of regex: those that hold its
// required bytes (folded: in either case of an ASCII letter), and, folded, also those that
// hold a full-width letter or digit; every line when it requires nothing.
class CandidateLines {
 public:
  CandidateLines(std::string_view text, const Regex& regex);
  // The start of the first candidate line at or after the line that starts at start; the
  // text's size when there is none.
  std::size_t next(std::size_t start);

 private:
  // The first place at or after from where a full-width letter or digit may stand.
  std::size_t nextWide(std::size_t from);

  std::string_view text_;
  bool all_;
  bool fold_;
  ByteSearch search_;
  std::size_t wide_ = 0;  // nextWide's last answer, and the place it was asked from
  std::size_t wideFrom_ = 0;
  bool wideKnown_ = false;
};

}  // namespace trelvo2
