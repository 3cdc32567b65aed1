#include "core/line_list.h"

namespace trelvo2 {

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
