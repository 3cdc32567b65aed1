#include "core/line_list.h"

#include <algorithm>
#include <cstring>

namespace trelvo2 {

bool hasOnlyCrLfBreaks(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  if (n == 0) return true;
  if (p[0] == '\n' || p[n - 1] == '\r') return false;
  // Every CR is followed by an LF and every LF follows a CR: compared pairwise without branches,
  // so the compiler turns each block into vector code, and a block that fails ends the scan.
  constexpr std::size_t kBlock = 1 << 16;
  for (std::size_t from = 0; from + 1 < n; from += kBlock) {
    const std::size_t to = std::min(n - 1, from + kBlock);
    unsigned char bad = 0;
    for (std::size_t i = from; i < to; ++i) bad |= (p[i] == '\r') ^ (p[i + 1] == '\n');
    if (bad) return false;
  }
  return true;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  forEachSplitLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  LineList list;
  for (const auto& line : lines) list.add(line);
  return list.takeJoined();
}

}  // namespace trelvo2
