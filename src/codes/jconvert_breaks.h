// Which line break a text uses, and conversion from one to another.
#pragma once

#include <string>
#include <string_view>

namespace trelvo2 {

// Fixed values.
enum LineBreakKind : int {
  BreakNone = 0,
  BreakCrLf = 1,
  BreakCr = 2,
  BreakLf = 3,
};

// Only the text's first CR or LF decides.
LineBreakKind DetectLineBreak(std::string_view text);

// Every `from` sequence becomes `to`, left to right, an inserted sequence never looked at again.
// From BreakNone, or to the same kind, the text comes back unchanged.
std::string ConvertLineBreak(std::string_view text, LineBreakKind from, LineBreakKind to);

// From the kind of the text's first line break.
std::string ConvertLineBreakAuto(std::string_view text, LineBreakKind to);

}  // namespace trelvo2
