#include "core/line_list.h"

#include <cstring>

namespace trelvo2 {

bool hasOnlyCrLfBreaks(std::string_view bytes) {
  const char* base = bytes.data();
  const char* end = base + bytes.size();
  for (const char* p = base; p < end;) {
    const char* lf =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* stop = lf ? lf : end;
    // Every CR before this LF must be the one right before it.
    const char* cr =
        static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(stop - p)));
    if (cr && !(lf && cr == lf - 1)) return false;
    if (!lf) return true;
    if (lf == base || lf[-1] != '\r') return false;
    p = lf + 1;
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
