#include "print/paper_names.h"

#include <array>

#include "print/margins.h"

namespace trelvo2::print {
namespace {

constexpr int kLastNumbered = 41;
constexpr int kFanfoldLegalGerman = 118;

// Codes 1 to 41 in order.
constexpr std::array<std::string_view, kLastNumbered> kNames = {
    "ﾚﾀｰ",
    "ﾚﾀｰS",
    "ﾀﾌﾞﾛｲﾄ",
    "Ledger",
    "Legal",
    "ｽﾃｰﾄﾒﾝﾄ",
    "ｴｸﾞｾﾞｸﾃｨﾌﾞ",
    "A3",
    "A4",
    "A4S",
    "A5",
    "B4",
    "B5",
    "ﾌｫﾘｵ",
    "ｸﾜﾄﾛ",
    "10x14 ｲﾝﾁ",
    "11x17 ｲﾝﾁ",
    "ﾉｰﾄ",
    "#9",
    "#10",
    "#11",
    "#12",
    "#14",
    "C",
    "D",
    "E",
    "Envelope DL 110 x 220mm",
    "Envelope C5 162 x 229 mm",
    "Envelope C3  324 x 458 mm",
    "Envelope C4  229 x 324 mm",
    "Envelope C6  114 x 162 mm",
    "Envelope C65 114 x 229 mm",
    "Envelope B4  250 x 353 mm",
    "Envelope B5  176 x 250 mm",
    "Envelope B6  176 x 125 mm",
    "Envelope 110 x 230 mm",
    "Envelope Monarch 3.875 x 7.5 in",
    "6 3/4 Envelope 3 5/8 x 6 1/2 in",
    "US Std Fanfold 14 7/8 x 11 in",
    "German Std Fanfold 8 1/2 x 12 in",
    "German Legal Fanfold 8 1/2 x 13 in",
};

}  // namespace

std::string_view paperName(int code) {
  // Code 1 is index 0. A code outside both cases yields an empty view, so the description then
  // begins with the blank.
  if (code >= 1 && code <= kLastNumbered) return kNames[code - 1];
  if (code == kFanfoldLegalGerman) return "dmPaper_Fanfold_Lgl_German";
  return {};
}

// Maps Windows paper-size numbers to display names and builds the paper line of the print-settings
// dialog. paperName indexes the fixed table for numbers 1 to 41 and answers one further number
// separately. paperDescription joins that name with the paper's width and height in millimetres,
// worked out from the printer's physical pixels.
std::string paperDescription(const PrinterValues& p, int screenDpi) {
  int dpiX = p.dpiX;
  int dpiY = p.dpiY;
  // Example: dpiX 0 with dpiY 600 uses 600 for both. If both are 0, the next line gives both
  // screenDpi.
  if (dpiX < 1) dpiX = dpiY;
  if (dpiY < 1) dpiX = dpiY = screenDpi;
  const int width = pixelsToMm(p.physW, dpiX);
  const int height = pixelsToMm(p.physH, dpiY);
  return std::string(paperName(p.paperCode)) + " " + std::to_string(width) + "x" +
         std::to_string(height);
}

}  // namespace trelvo2::print
