#include "commands/lines/line_reversal.h"

#include <algorithm>
#include <string>

#include "commands/frame/doc_lines.h"
#include "commands/frame/line_rewrite.h"
#include "core/sjis.h"

namespace trelvo2::commands {
namespace {

// 1 for the bytes of each kind, so the walk below tests them without branches.
struct ByteKinds {
  unsigned char lead[256];
  unsigned char trail[256];
};

constexpr ByteKinds kByteKinds = [] {
  ByteKinds kinds{};
  for (int b = 0; b < 256; ++b) {
    kinds.lead[b] = sjis::isLeadByte(static_cast<unsigned char>(b)) ? 1 : 0;
    kinds.trail[b] = sjis::isTrailByte(static_cast<unsigned char>(b)) ? 1 : 0;
  }
  return kinds;
}();

// Swaps the two bytes of every double-byte character of text, walking the characters from its
// start with masks instead of a branch per byte, which mixed text would mispredict. `cur` is the
// byte that goes to place i; only the flag of a second byte is carried from byte to byte, since
// the kinds are those of the bytes as read.
void swapDoubleBytes(unsigned char* text, std::size_t size) {
  if (size < 2) return;
  unsigned trail = 0;  // 1 when the byte at i is the second of a character
  unsigned cur = text[0];
  unsigned curLead = kByteKinds.lead[cur];
  for (std::size_t i = 0; i + 1 < size; ++i) {
    const unsigned next = text[i + 1];
    const unsigned pair = (trail ^ 1U) & curLead & kByteKinds.trail[next];
    const unsigned keep = pair - 1U;  // all ones unless the pair is swapped
    text[i] = static_cast<unsigned char>((next & ~keep) | (cur & keep));
    cur = (cur & ~keep) | (next & keep);
    curLead = kByteKinds.lead[next];
    trail = pair;
  }
  text[size - 1] = static_cast<unsigned char>(cur);
}

}  // namespace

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
        swapDoubleBytes(base, size);
        forEachLine(bytes, [base](std::string_view line) {
          unsigned char* first =
              base + (reinterpret_cast<const unsigned char*>(line.data()) - base);
          std::reverse(first, first + line.size());
        });
      },
      kFinalBreakGrowth);
}

}  // namespace trelvo2::commands
