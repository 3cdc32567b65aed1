// What the editor benches share: the document unit, the window they show and their clock.
#pragma once

#include <QElapsedTimer>
#include <QSize>
#include <cstddef>

namespace trelvo2::bench {

inline constexpr std::size_t kMiB = 1024 * 1024;
inline const QSize kWindow(1024, 700);

inline double msSince(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace trelvo2::bench
