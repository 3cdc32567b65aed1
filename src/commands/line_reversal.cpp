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
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [](std::string& bytes) {
        if (!bytes.empty() && !endsWithCrLf(bytes)) bytes.append("\r\n");
        auto* const base = reinterpret_cast<unsigned char*>(bytes.data());
        const std::size_t size = bytes.size();
        // The two bytes of every double-byte character swapped, then each line reversed byte by
        // byte: the characters come out in reverse order, each with its bytes in order again.
        // CR and LF never pair with a lead byte, so no character spans a line break.
        for (std::size_t i = 0; i + 1 < size;) {
          if (sjis::isLeadByte(base[i]) && sjis::isTrailByte(base[i + 1])) {
            std::swap(base[i], base[i + 1]);
            i += 2;
          } else {
            ++i;
          }
        }
        forEachLine(bytes, [base](std::string_view line) {
          unsigned char* first =
              base + (reinterpret_cast<const unsigned char*>(line.data()) - base);
          std::reverse(first, first + line.size());
        });
      },
      kFinalBreakGrowth);
}

}  // namespace trelvo2::commands
