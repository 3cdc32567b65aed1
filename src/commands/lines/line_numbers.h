// Numbering lines: every line with its own number padded to the width of the line count, or the
// lines of a range with a running serial number built from a typed pattern.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text_buffer.h"

namespace trelvo2::commands {

enum class NumberPlace { LineStart, LineEnd };

// separator: the byte between number and line.
void numberLines(TextBuffer& doc, NumberPlace place, char separator);  // MlinenoaddLeft1Click...

// The part of numberLines' result on a document of `count` lines that comes of `lines`, a run of
// its whole lines of which the first is number `first`, appended to out. Returns the number of
// the line after them.
std::size_t appendNumberedLines(std::string_view lines, std::size_t first, std::size_t count,
                                NumberPlace place, char separator, std::string& out);

// The lines of the selection (every line without one) get prefix + number + blank in front; the
// pattern's final run of "0" sets the least number of digits. The count goes on past the 32-bit
// limit instead of wrapping.
void addSerialNumbers(TextBuffer& doc, std::string_view pattern, int start);  // MrenbanClick

}  // namespace trelvo2::commands
