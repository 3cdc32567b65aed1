// What the editor benches share: the document unit, the window they show and their clock.
#pragma once

#include <QElapsedTimer>
#include <QSize>
#include <cstddef>
#include <fstream>
#include <string>

namespace trelvo2::bench {

inline constexpr std::size_t kMiB = 1024 * 1024;
inline const QSize kWindow(1024, 700);

inline double msSince(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Resident memory of this process in MB.
inline double residentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
  }
  return 0;
}

}  // namespace trelvo2::bench
