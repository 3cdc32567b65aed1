// Byte positions of the document and unit positions of the editor view: every Shift_JIS
// character unit (a byte, a lead byte with its trail byte, or CR LF) is one view unit.
#pragma once

#include <string_view>

#include "core/text_buffer.h"

namespace trelvo2::app {

// Bytes of the unit that begins at i.
Pos unitLength(std::string_view text, Pos i);
// The position reached by walking `units` units from `from`, never past `limit`.
Pos walkUnits(std::string_view text, Pos from, Pos units, Pos limit);
// The number of units from `from` up to `to` (a unit start, or the unit holding it counts).
Pos countUnits(std::string_view text, Pos from, Pos to);

// Line-wise facts of the buffer that the view needs.
Pos lineEnd(const TextBuffer& doc, int line);  // position of the line's break, or the text end
int lineStartCount(const TextBuffer& doc);     // lines plus the stretch after a final break

}  // namespace trelvo2::app
