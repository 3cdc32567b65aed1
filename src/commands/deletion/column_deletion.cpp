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

// Where the characters of a line begin, asked for offsets that never decrease: one walk from
// the line's start serves the whole range.
class LineChars {
 public:
  explicit LineChars(std::string_view line) : line_(line) {}
  Offset size() const { return static_cast<Offset>(line_.size()); }
  // True when byte at (inside the line) is the second byte of a double-byte character.
  bool isTrailByte(Offset at) {
    walkTo(at);
    return start_ < at;
  }
  // True when byte at (inside the line) begins a double-byte character.
  bool isLeadByte(Offset at) {
    walkTo(at);
    return start_ == at && length_ == 2;
  }

 private:
  // Leaves start_ at the character that holds byte at.
  void walkTo(Offset at) {
    while (start_ + length_ <= at) {
      start_ += length_;
      length_ = static_cast<Offset>(sjis::charLength(line_, static_cast<std::size_t>(start_)));
    }
  }
  std::string_view line_;
  Offset start_ = 0;
  Offset length_ = 0;
};

// The bytes [from, to) of a line that a column deletion removes.
struct Cut {
  Offset from = 0;
  Offset to = 0;
};

Cut columnsToDelete(std::string_view line, int start, int width) {
  LineChars chars(line);
  if (width <= 0 || start < 1 || start > chars.size()) return {};
  Offset from = start - 1;
  Offset count = width;
  if (chars.isTrailByte(from)) {
    --from;
    ++count;
  }
  const Offset last = from + count - 1;
  if (last < chars.size() && chars.isLeadByte(last)) ++count;
  return {from, std::min(from + count, chars.size())};
}

// An empty part is returned as a view into the line too: the rewrite moves its bytes.
std::string_view columnsToKeep(std::string_view line, int start, int width) {
  LineChars chars(line);
  Offset from = std::max(start, 1) - 1;
  Offset count = width;
  if (from < chars.size() && chars.isTrailByte(from)) {
    ++from;
    --count;
  }
  const Offset last = from + count - 1;
  if (count > 0 && last < chars.size() && chars.isLeadByte(last)) --count;
  if (count <= 0 || from >= chars.size()) return line.substr(0, 0);
  return line.substr(static_cast<std::size_t>(from),
                     static_cast<std::size_t>(std::min(count, chars.size() - from)));
}

std::string_view dropEndColumns(std::string_view line, int count) {
  if (count >= static_cast<Offset>(line.size())) return line.substr(0, 0);
  if (count <= 0) return line;
  std::size_t from = line.size() - static_cast<std::size_t>(count);
  // A cut inside a double-byte character keeps the character.
  if (sjis::charStartAt(line, from) != from) --from;
  return line.substr(0, from);
}

// Line-list rewrite that removes the stretch cut(line) of every line, in the document's own
// storage: the two parts left move down once.
template <typename CutOf>
void cutFromEachLine(TextBuffer& doc, CutOf&& cutOf) {
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [&](std::string& bytes) {
        if (!bytes.empty() && !endsWithCrLf(bytes)) bytes.append("\r\n");
        rewriteLinesDown(bytes, [&](std::string_view line) {
          const Cut cut = cutOf(line);
          return std::optional(LineParts{line.substr(0, static_cast<std::size_t>(cut.from)),
                                         line.substr(static_cast<std::size_t>(cut.to))});
        });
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
