// The occurrences of the find text that the editor shades where it shows a line: those Find
// would select, by its case and word rules, that begin at a character of the line. Only the
// bytes around the part shown are read, so a line of megabytes costs what a short one does.
#pragma once

#include <string_view>
#include <vector>

#include "core/range.h"

namespace trelvo2 {

struct FindState;

// Appends to out, ascending, the occurrences that begin in bytes (from, to) of `line`, and at
// from too when from is 0; from must begin a character. The word rule reads the byte before an
// occurrence, and at the line's start takes the line break before it, which the first line of
// the text lacks.
void shownOccurrences(const FindState& state, std::string_view line, bool firstLine, Pos from,
                      Pos to, std::vector<Range>& out);

}  // namespace trelvo2
