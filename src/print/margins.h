// Margins in millimetres against printer pixels: the page rectangle, the ranges the settings
// dialog allows, and the twips rectangle a page is laid out in.
#pragma once

#include "print/printer_values.h"

namespace trelvo2::print {

// 25.39999 millimetres to the inch, rounded to the nearest integer with halves to even; a
// resolution below 1 gives 0, and results beyond int stop at its limits.
int mmToPixels(double mm, int dpi);
int pixelsToMm(double pixels, int dpi);

// Left and top stop at the printable area's edge; right and bottom may reach the paper's edge.
PageRect pageRectFromMargins(const PrinterValues& printer, const Margins& margins);

struct MarginRange {
  int minimum = 0;
  int maximum = 0;
  friend bool operator==(const MarginRange&, const MarginRange&) = default;
};

struct MarginLimits {
  MarginRange left;
  MarginRange top;
  MarginRange right;
  MarginRange bottom;
};

MarginLimits marginLimits(const PrinterValues& printer);
// A value below the range and one above it alike become its minimum.
int bringIntoLimits(int value, const MarginRange& range);

// Twips (1/1440 inch) of the page rectangle, or of the whole printable area when the rectangle
// is empty; divisions drop the remainder.
PageRect targetTwips(const PrinterValues& printer, const PageRect& page);

}  // namespace trelvo2::print
