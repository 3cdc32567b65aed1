/*
 * Turns a measured run of "M" widths into tab stops in twips. Values are scaled by 10000 so that
 * each rounding step stays in exact integer arithmetic.
 */
#include "app/platform/tab_stops.h"

#include <limits>

namespace trelvo2::app {
namespace {

// n / d rounded to the nearest integer, halves to even; n >= 0, d > 0.
std::int64_t divideHalfEven(std::int64_t n, std::int64_t d) {
  const std::int64_t q = n / d;
  const std::int64_t twice = 2 * (n % d);
  // Example: 7/2 gives q 3 and twice 2, which equals d with q odd, so the result is 4; 5/2 stays
  // 2.
  if (twice > d || (twice == d && q % 2 != 0)) return q + 1;
  return q;
}

}  // namespace

std::int64_t averageAdvance(std::int64_t runWidth) {
  // Example: a run of 3584 pixels gives 3584*10000/512 = 70000, an advance of 7 pixels.
  return runWidth <= 0 ? 0 : divideHalfEven(runWidth * 10000, kMeasureRun);
}

std::int64_t advancePoints(std::int64_t averageAdvance, int pixelsPerInch) {
  if (pixelsPerInch <= 0 || averageAdvance <= 0) return 0;
  // Example: 70000 at 96 pixels per inch gives 70000*72/96 = 52500, which is 5.25 points.
  return divideHalfEven(averageAdvance * 72, pixelsPerInch);
}

std::array<std::int32_t, kTabStopCount> tabStopTwips(int count, std::int64_t points) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::array<std::int32_t, kTabStopCount> stops{};
  for (int k = 1; k <= kTabStopCount; ++k) {
    // 128 bits: count, points and k together can pass 64.
    const __int128 product = static_cast<__int128>(count) * points * k * 20;
    // Adding 5000 before dividing by 10000 rounds half up: a product of 15000 gives 2.
    __int128 stop = product <= 0 ? 0 : (product + 5000) / 10000;
    if (stop > kMax) stop = kMax;
    stops[k - 1] = static_cast<std::int32_t>(stop);
  }
  return stops;
}

}  // namespace trelvo2::app
