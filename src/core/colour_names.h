// Colours as the settings file writes them: a colour name ("clBlack", "clWindowText", ...) or
// "$" and eight hexadecimal digits 00BBGGRR. System colours are 0x80000000 plus the index of the
// system element; the front end decides what each element's colour is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trelvo2 {

using ColourValue = std::int32_t;

inline constexpr ColourValue kSystemColourFlag = static_cast<ColourValue>(0x80000000u);
inline constexpr ColourValue kClWindowText = kSystemColourFlag | 8;

inline bool isSystemColour(ColourValue c) {
  return (c & kSystemColourFlag) != 0;
}
// Red, green and blue of a plain colour value (00BBGGRR).
inline int colourRed(ColourValue c) {
  return c & 0xFF;
}
inline int colourGreen(ColourValue c) {
  return (c >> 8) & 0xFF;
}
inline int colourBlue(ColourValue c) {
  return (c >> 16) & 0xFF;
}
inline ColourValue colourFromRgb(int r, int g, int b) {
  return r | g << 8 | b << 16;
}

// The name of a colour of the table, or "$" + 8 upper-case hexadecimal digits.
std::string colourToText(ColourValue colour);
// A colour name (case ignored), or a number in decimal or after "$", "x" or "0x"; throws Error
// "'<text>' は整数ではありません" for anything else.
ColourValue colourFromText(std::string_view text);

}  // namespace trelvo2
