#include "commands/line_reversal.h"

#include <algorithm>
#include <string>

#include "commands/doc_lines.h"
#include "commands/line_rewrite.h"
#include "core/sjis.h"

namespace trelvo2::commands {

void replaceTabs(TextBuffer& doc, char replacement) {
  // A TAB is never part of a line break or of a double-byte character, so replacing it in the
  // whole text and ending the last line gives the same lines as rewriting each line.
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [replacement](std::string& bytes) {
        if (!bytes.empty() && !endsWithCrLf(bytes)) bytes.append("\r\n");
        char* at = bytes.data();
        char* const end = at + bytes.size();
        while (
            (at = static_cast<char*>(std::memchr(at, '\t', static_cast<std::size_t>(end - at))))) {
          *at++ = replacement;
        }
      },
      kFinalBreakGrowth);
}

void reverseLines(TextBuffer& doc) {
  // Room for the longest line first: once the rewrite has changed a byte it must not fail.
  std::size_t longest = 0;
  forEachLine(doc.Text(), [&](std::string_view line) { longest = std::max(longest, line.size()); });
  std::string reversed;
  reversed.reserve(longest);
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [&](std::string& bytes) {
        if (!bytes.empty() && !endsWithCrLf(bytes)) bytes.append("\r\n");
        compactLines(bytes, [&](std::string_view line) {
          reversed.resize(line.size());
          const auto* from = reinterpret_cast<const unsigned char*>(line.data());
          const std::size_t size = line.size();
          char* to = reversed.data() + size;
          // Lines end at CR LF, so the only units left inside one are characters.
          for (std::size_t i = 0; i < size;) {
            const unsigned char b = from[i];
            if (sjis::isLeadByte(b) && i + 1 < size && sjis::isTrailByte(from[i + 1])) {
              to -= 2;
              to[0] = static_cast<char>(b);
              to[1] = static_cast<char>(from[i + 1]);
              i += 2;
            } else {
              *--to = static_cast<char>(b);
              ++i;
            }
          }
          return std::optional<std::string_view>(reversed);
        });
      },
      kFinalBreakGrowth);
}

}  // namespace trelvo2::commands
