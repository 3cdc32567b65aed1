/*
 * Counts the text's lines by walking them; an empty text has none.
 */
#include "commands/frame/doc_lines.h"

namespace trelvo2::commands {

std::size_t lineCount(std::string_view text) {
  std::size_t count = 0;
  forEachLine(text, [&](std::string_view) { ++count; });
  return count;
}

}  // namespace trelvo2::commands
