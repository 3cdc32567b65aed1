// The arithmetic of the editor's 32 tab stops, in twips (1/1440 inch).
#pragma once

#include <array>
#include <cstdint>

namespace trelvo2::app {

inline constexpr int kTabStopCount = 32;
inline constexpr int kMeasureRun = 512;  // "M" characters measured at once

// The average advance of "M" times 10000, from the width of a run of 512 of them.
std::int64_t averageAdvance(std::int64_t runWidth);
// That advance in points times 10000, at the screen's horizontal pixels per inch.
std::int64_t advancePoints(std::int64_t averageAdvance, int pixelsPerInch);
// Stop k (from 1) at count x points x k x 20 / 10000, rounded half up. A negative product has
// no place left of the margin and gives 0; one beyond 32 bits stops at the largest.
std::array<std::int32_t, kTabStopCount> tabStopTwips(int count, std::int64_t points);

}  // namespace trelvo2::app
