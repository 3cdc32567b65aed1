/*
 * Converts between millimetre margins, printer pixels and twips for the values in PrinterValues.
 * pageRectFromMargins measures each margin from the paper edge and takes off the unprintable
 * border, which places the page rectangle in printable-area pixels. marginLimits gives the
 * millimetre range each side may take. targetTwips turns a rectangle into twips for layout. Each
 * rounding to int goes through roundHalfEven, which maps NaN to 0 and saturates at int's limits.
 */
#include "print/margins.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace trelvo2::print {
namespace {

constexpr double kMmPerInch = 25.39999;
constexpr std::int64_t kTwipsPerInch = 1440;

// Halves to even; margins come from a file the user may edit, so huge values must not overflow.
int roundHalfEven(double value) {
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  if (std::isnan(value)) return 0;
  // Out-of-range values are caught before the cast, because converting such a double to int would
  // be undefined.
  if (value <= kLow) return std::numeric_limits<int>::min();
  if (value >= kHigh) return std::numeric_limits<int>::max();
  double whole = std::floor(value);
  const double fraction = value - whole;
  // Examples: 2.5 has whole 2, which is even, so it stays 2. 3.5 becomes 4. -2.5 floors to -3,
  // which is odd, so it becomes -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<int>(whole);
}

double toPixels(double mm, int dpi) {
  return mm / kMmPerInch * dpi;
}

int twips(int pixels, int dpi) {
  if (dpi < 1) return 0;
  // The 64-bit product keeps pixels times 1440 from overflowing, and the division truncates. For
  // example, 100 pixels at 300 dpi gives 144000 / 300 = 480 twips.
  const std::int64_t value = static_cast<std::int64_t>(pixels) * kTwipsPerInch / dpi;
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

int mmToPixels(double mm, int dpi) {
  return dpi < 1 ? 0 : roundHalfEven(toPixels(mm, dpi));
}

int pixelsToMm(double pixels, int dpi) {
  return dpi < 1 ? 0 : roundHalfEven(pixels / dpi * kMmPerInch);
}

PageRect pageRectFromMargins(const PrinterValues& p, const Margins& m) {
  PageRect r;
  r.left = roundHalfEven(toPixels(m.left, p.dpiX) - p.offX);
  if (r.left < 0) r.left = 0;
  r.top = roundHalfEven(toPixels(m.top, p.dpiY) - p.offY);
  if (r.top < 0) r.top = 0;
  const double rightBorder = double(p.physW) - p.offX - p.pageW;
  // The margin in pixels minus the paper's unprintable right strip is how far the right margin
  // reaches into the printable area, measured back from pageW.
  r.right = roundHalfEven(p.pageW - (toPixels(m.right, p.dpiX) - rightBorder));
  // A negative edge means the margin left no room, so the right side falls back to the full
  // printable width.
  if (r.right < 0) r.right = p.pageW;
  const double bottomBorder = double(p.physH) - p.offY - p.pageH;
  r.bottom = roundHalfEven(p.pageH - (toPixels(m.bottom, p.dpiY) - bottomBorder));
  if (r.bottom < 0) r.bottom = p.pageH;
  return r;
}

MarginLimits marginLimits(const PrinterValues& p) {
  MarginLimits l;
  // Left runs from the unprintable left strip to the printable area's far edge, both in
  // millimetres.
  l.left = {pixelsToMm(p.offX, p.dpiX), pixelsToMm(double(p.offX) + p.pageW, p.dpiX)};
  l.top = {pixelsToMm(p.offY, p.dpiY), pixelsToMm(double(p.offY) + p.pageH, p.dpiY)};
  l.right = {pixelsToMm(double(p.physW) - p.pageW - p.offX, p.dpiX), pixelsToMm(p.pageW, p.dpiX)};
  l.bottom = {pixelsToMm(double(p.physH) - p.pageH - p.offY, p.dpiY), pixelsToMm(p.pageH, p.dpiY)};
  return l;
}

int bringIntoLimits(int value, const MarginRange& range) {
  return value < range.minimum || value > range.maximum ? range.minimum : value;
}

PageRect targetTwips(const PrinterValues& p, const PageRect& page) {
  if (page.empty()) return {0, 0, twips(p.pageW, p.dpiX), twips(p.pageH, p.dpiY)};
  return {twips(page.left, p.dpiX), twips(page.top, p.dpiY), twips(page.right, p.dpiX),
          twips(page.bottom, p.dpiY)};
}

}  // namespace trelvo2::print
