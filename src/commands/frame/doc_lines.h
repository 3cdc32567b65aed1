// Walking the document's lines: the runs of bytes between CR LF breaks, as `Lines` has them (a
// final break adds no empty line; a lone CR or LF is a byte of its line).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "core/line_list.h"
#include "core/text_buffer.h"

namespace trelvo2::commands {

// Calls f(line) for each line of text in order.
template <typename F>
void forEachLine(std::string_view text, F&& f) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = crLfLineEnd(text, start);
    f(text.substr(start, end - start));
    start = end + 2;  // past the CR LF, or past the text's end after its last line
  }
}

// Start of the line that holds byte `at` of text (or ends at it): just after the last CR LF
// before it, found by looking back, without a line index.
inline std::size_t lineStartBefore(std::string_view text, std::size_t at) {
  const char* base = text.data();
  while (at > 0) {
    const void* hit = ::memrchr(base, '\n', at);
    if (!hit) break;
    const auto lf = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    if (lf > 0 && base[lf - 1] == '\r') return lf + 1;
    at = lf;
  }
  return 0;
}

// Calls f(line) for each line of text, the last first: the same lines as forEachLine.
template <typename F>
void forEachLineBackward(std::string_view text, F&& f) {
  std::size_t end = text.size();
  if (end == 0) return;
  if (text.ends_with("\r\n")) end -= 2;
  for (;;) {
    const std::size_t start = lineStartBefore(text, end);
    f(text.substr(start, end - start));
    if (start == 0) return;
    end = start - 2;
  }
}

// The number of lines of text, as `Lines.Count` gives it.
std::size_t lineCount(std::string_view text);

}  // namespace trelvo2::commands
