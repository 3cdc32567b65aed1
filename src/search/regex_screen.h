// Screening a text for a regular expression before the engine runs: the bytes that every match
// holds, found by a reading of the pattern's outer sequence, let whole stretches of lines that
// lack them be passed over with a plain byte search.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/byte_search.h"

namespace trelvo2 {

// The longest run of bytes that every match of pattern holds as it stands in the subject, or
// nothing when none is sure. With fold, the pattern is the folded one, and only characters that
// no other character folds to, and that have no case, count.
std::string requiredBytes(std::string_view pattern, bool fold);

// The lines of a text (ending at CR LF) that may hold a match: those that hold the required
// bytes, or every line when there are none.
class CandidateLines {
 public:
  CandidateLines(std::string_view text, std::string_view required);
  // The start of the first line at or after the line that starts at start which holds the
  // required bytes; the text's size when none does.
  std::size_t next(std::size_t start);

 private:
  std::string_view text_;
  bool all_;
  ByteSearch search_;
};

}  // namespace trelvo2
