/*
 * Converts colour values to and from their settings text through one fixed table of names.
 * colourToText searches the table by value and, when no entry matches, writes "$" and eight
 * hexadecimal digits. colourFromText searches the table by name, ignoring case, and gives any text
 * without a name to strToInt.
 */
#include "core/colour_names.h"

#include <strings.h>
#include <array>
#include <cstdio>

#include "core/int_text.h"

namespace trelvo2 {
namespace {

struct NamedColour {
  const char* name;
  std::uint32_t value;
};

// The system-colour bit, the same bit as kSystemColourFlag. Each system entry below is this bit
// ORed with its element index.
constexpr std::uint32_t kSys = 0x80000000u;

// Both functions search this table front to back and stop at the first match. No name or value
// appears twice, so each lookup has at most one answer.
constexpr std::array<NamedColour, 52> kColours{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", kSys | 0},
    {"clBackground", kSys | 1},
    {"clActiveCaption", kSys | 2},
    {"clInactiveCaption", kSys | 3},
    {"clMenu", kSys | 4},
    {"clWindow", kSys | 5},
    {"clWindowFrame", kSys | 6},
    {"clMenuText", kSys | 7},
    {"clWindowText", kSys | 8},
    {"clCaptionText", kSys | 9},
    {"clActiveBorder", kSys | 10},
    {"clInactiveBorder", kSys | 11},
    {"clAppWorkSpace", kSys | 12},
    {"clHighlight", kSys | 13},
    {"clHighlightText", kSys | 14},
    {"clBtnFace", kSys | 15},
    {"clBtnShadow", kSys | 16},
    {"clGrayText", kSys | 17},
    {"clBtnText", kSys | 18},
    {"clInactiveCaptionText", kSys | 19},
    {"clBtnHighlight", kSys | 20},
    {"cl3DDkShadow", kSys | 21},
    {"cl3DLight", kSys | 22},
    {"clInfoText", kSys | 23},
    {"clInfoBk", kSys | 24},
    {"clHotLight", kSys | 26},
    {"clGradientActiveCaption", kSys | 27},
    {"clGradientInactiveCaption", kSys | 28},
    {"clMenuHighlight", kSys | 29},
    {"clMenuBar", kSys | 30},
}};

}  // namespace

std::string colourToText(ColourValue colour) {
  for (const auto& named : kColours) {
    // The comparison is done as ColourValue, so the unsigned system entries become the same
    // negative int32 values that callers pass in.
    if (static_cast<ColourValue>(named.value) == colour) return named.name;
  }
  // Twelve bytes hold "$", eight digits and the terminator. The unsigned cast prints a system
  // colour as plain hex: kSys | 25 has no name and gives "$80000019".
  char text[12];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
  return text;
}

ColourValue colourFromText(std::string_view text) {
  for (const auto& named : kColours) {
    const std::string_view name(named.name);
    // Sizes are compared first, so strncasecmp only ever sees whole names. "CLBLACK" matches
    // "clBlack", but "clBlackX" matches nothing.
    if (name.size() == text.size() && ::strncasecmp(name.data(), text.data(), name.size()) == 0) {
      return static_cast<ColourValue>(named.value);
    }
  }
  // Text that is not a name is parsed as a number. Any exception from strToInt propagates
  // unchanged.
  return strToInt(text);
}

}  // namespace trelvo2
