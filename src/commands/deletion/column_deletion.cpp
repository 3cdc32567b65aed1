#include "commands/deletion/column_deletion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "commands/frame/line_rewrite.h"
#include "core/sjis.h"

namespace trelvo2::commands {
namespace {

// Byte offsets are 64-bit here so that a start or width near the integer limit cannot overflow.
using Offset = std::int64_t;

// Whether a character begins at byte at (inside the line): the walk starts after the last byte
// before it that cannot lead one, so it covers a few bytes, not the line.
bool charStartsAt(std::string_view line, Offset at) {
  const auto k = static_cast<std::size_t>(at);
  return sjis::charStartAt(line, k) == k;
}

// Whether a double-byte character begins at byte at (inside the line).
bool doubleByteAt(std::string_view line, Offset at) {
  return charStartsAt(line, at) && sjis::charLength(line, static_cast<std::size_t>(at)) == 2;
}

// The bytes [from, to) of a line that a column deletion removes.
struct Cut {
  Offset from = 0;
  Offset to = 0;
};

Cut columnsToDelete(std::string_view line, int start, int width) {
  const auto size = static_cast<Offset>(line.size());
  if (width <= 0 || start < 1 || start > size) return {};
  Offset from = start - 1;
  Offset count = width;
  if (!charStartsAt(line, from)) {
    --from;
    ++count;
  }
  const Offset last = from + count - 1;
  if (last < size && doubleByteAt(line, last)) ++count;
  return {from, std::min(from + count, size)};
}

// An empty part is returned as a view into the line too: the rewrite moves its bytes.
std::string_view columnsToKeep(std::string_view line, int start, int width) {
  const auto size = static_cast<Offset>(line.size());
  Offset from = std::max(start, 1) - 1;
  Offset count = width;
  if (from < size && !charStartsAt(line, from)) {
    ++from;
    --count;
  }
  const Offset last = from + count - 1;
  if (count > 0 && last < size && doubleByteAt(line, last)) --count;
  if (count <= 0 || from >= size) return line.substr(0, 0);
  return line.substr(static_cast<std::size_t>(from),
                     static_cast<std::size_t>(std::min(count, size - from)));
}

std::string_view dropEndColumns(std::string_view line, int count) {
  if (count >= static_cast<Offset>(line.size())) return line.substr(0, 0);
  if (count <= 0) return line;
  std::size_t from = line.size() - static_cast<std::size_t>(count);
  // A cut inside a double-byte character keeps the character.
  if (!charStartsAt(line, static_cast<Offset>(from))) --from;
  return line.substr(0, from);
}

// Line-list rewrite that removes the stretch cut(line) of every line, in the document's own
// storage. What is kept between two cuts (the end of one line, its CR LF and the start of the
// next) moves down in one copy; lines are read where they stand, above everything written.
template <typename CutOf>
void cutFromEachLine(TextBuffer& doc, CutOf&& cutOf) {
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [&](std::string& bytes) {
        if (!bytes.empty() && !endsWithCrLf(bytes)) bytes.append("\r\n");
        char* base = bytes.data();
        std::size_t write = 0;
        std::size_t kept = 0;  // bytes from here to the next cut stay
        const auto keepUpTo = [&](std::size_t end) {
          if (write != kept) std::memmove(base + write, base + kept, end - kept);
          write += end - kept;
        };
        forEachLine(bytes, [&](std::string_view line) {
          const Cut cut = cutOf(line);
          if (cut.from == cut.to) return;
          const auto at = static_cast<std::size_t>(line.data() - base);
          keepUpTo(at + static_cast<std::size_t>(cut.from));
          kept = at + static_cast<std::size_t>(cut.to);
        });
        keepUpTo(bytes.size());
        bytes.resize(write);
      },
      kFinalBreakGrowth);
}

}  // namespace

void deleteColumns(TextBuffer& doc, int start, int width) {
  cutFromEachLine(doc, [=](std::string_view line) { return columnsToDelete(line, start, width); });
}

void extractColumns(TextBuffer& doc, int start, int width) {
  keepPartOfEachLine(doc, [=](std::string_view line) { return columnsToKeep(line, start, width); });
}

void deleteEndColumns(TextBuffer& doc, int count) {
  keepPartOfEachLine(doc, [=](std::string_view line) { return dropEndColumns(line, count); });
}

}  // namespace trelvo2::commands
