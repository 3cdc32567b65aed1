// Where the View menu's commands put the caret, the five line marks, and the character count.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/range.h"

namespace trelvo2 {

class TextBuffer;
struct Session;

// The caret of "↓最終行へ": just before the last byte (inside a final CR LF, which the buffer
// takes as the end of the line before it); the start for an empty text.
Pos lastLineCaret(const TextBuffer& doc);

// The first byte of line Lines.Count div 2.
Pos middleLineCaret(const TextBuffer& doc);

// The start of the typed line number (1 the first line), beyond the end the last line, and the
// first line for 0, a negative number or text that is no number.
Pos typedLineCaret(const TextBuffer& doc, std::string_view typed);

// Stores the caret's line (0-based) in mark k (1 to 5) and returns it.
int storeMark(Session& session, const TextBuffer& doc, int k);

// The start of the line in mark k, brought into 0 .. Lines.Count. That last line has no start
// when the text does not end with a line break: the caret then goes to the end of the text.
Pos markCaret(const Session& session, const TextBuffer& doc, int k);

// Characters of a Shift_JIS text: a lead byte and the byte after it count as one, every other
// byte (CR and LF too) as one.
std::size_t countCharacters(std::string_view text);

}  // namespace trelvo2
