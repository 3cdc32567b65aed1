#include "commands/lines/column_insertion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "commands/frame/doc_lines.h"
#include "commands/frame/line_rewrite.h"
#include "core/sjis.h"

namespace trelvo2::commands {
namespace {

std::size_t columnBytes(int column) {
  return static_cast<std::size_t>(std::max(column, 1));
}

// Whether a character begins at byte q of s, which begins with one. A byte that cannot lead a
// double-byte character always ends the character it is in, so only the length of the run of
// possible lead bytes right before q decides, and no walk from the start is needed.
bool charStartsAt(std::string_view s, std::size_t q) {
  std::size_t run = 0;
  while (run < q && sjis::isLeadByte(static_cast<unsigned char>(s[q - 1 - run]))) ++run;
  return run % 2 == 0 || !(q < s.size() && sjis::isTrailByte(static_cast<unsigned char>(s[q])));
}

// The length of a piece that does not take `width` bytes: the character at width - 1 is
// double-byte, so the cut goes before it, or takes it whole when it is the piece's only
// character, so that every piece moves on.
std::size_t otherLength(std::size_t width) {
  return width > 1 ? width - 1 : 2;
}

// Whether a piece of at most `width` bytes from the front of rest, which begins a character and
// is longer than width, takes the other length.
bool takesOtherLength(std::string_view rest, std::size_t width) {
  return !charStartsAt(rest, width);
}

// The offset in line where an insertion at column c goes: before the character that holds the
// byte at c (counted from 1), so never inside a double-byte character.
std::size_t insertionOffset(std::string_view line, std::size_t column) {
  return charStartsAt(line, column - 1) ? column - 1 : column - 2;
}

// The pieces a line is cut into, a bit each: a line cut at every byte costs an eighth of a byte
// per byte, not a length per byte.
struct Pieces {
  std::vector<bool> other;  // for each piece before the last: it takes the other length
  std::size_t last = 0;     // the length of the last piece
};

// Calls f(pieces) with the pieces line is cut into, kept in `pieces`.
template <typename F>
void cutLine(std::string_view line, std::size_t width, Pieces& pieces, F&& f) {
  pieces.other.clear();
  while (line.size() > width) {
    const bool other = takesOtherLength(line, width);
    const std::size_t piece = other ? otherLength(width) : width;
    // A double-byte character taken whole that ends the line is its last piece.
    if (piece == line.size()) break;
    pieces.other.push_back(other);
    line.remove_prefix(piece);
  }
  pieces.last = line.size();
  f(pieces);
}

}  // namespace

void breakAtColumn(TextBuffer& doc, int column, std::string_view text) {
  const std::size_t width = columnBytes(column);
  // A first pass counts the cuts, so the text is rewritten in its own storage, grown by exactly
  // what they add, and the lengths of a line's pieces always fit the room kept for them.
  Pieces pieces;
  std::size_t cuts = 0;
  std::size_t mostCuts = 0;
  forEachLine(doc.Text(), [&](std::string_view line) {
    cutLine(line, width, pieces, [&](const Pieces& found) {
      cuts += found.other.size();
      mostCuts = std::max(mostCuts, found.other.size());
    });
  });
  pieces.other.reserve(mostCuts);
  const Pos growth = static_cast<Pos>(cuts * (text.size() + 2)) + finalBreakGrowth(doc.Text());
  growLinesFromBack(doc, growth, [&](std::string_view line, BackWriter& out) {
    cutLine(line, width, pieces, [&](const Pieces& found) {
      out.putBreak();
      std::size_t end = line.size() - found.last;
      out.put(line.substr(end, found.last));
      for (std::size_t k = found.other.size(); k-- > 0;) {
        out.putBreak();
        out.put(text);
        const std::size_t length = found.other[k] ? otherLength(width) : width;
        end -= length;
        out.put(line.substr(end, length));
      }
    });
  });
}

void insertAtColumn(TextBuffer& doc, int column, std::string_view text) {
  const std::size_t at = columnBytes(column);
  std::size_t longer = 0;
  forEachLine(doc.Text(), [&](std::string_view line) { longer += line.size() > at ? 1 : 0; });
  const Pos growth = static_cast<Pos>(longer * text.size()) + finalBreakGrowth(doc.Text());
  growLinesFromBack(doc, growth, [&](std::string_view line, BackWriter& out) {
    out.putBreak();
    if (line.size() > at) {
      const std::size_t offset = insertionOffset(line, at);
      out.put(line.substr(offset));
      out.put(text);
      out.put(line.substr(0, offset));
    } else {
      out.put(line);
    }
  });
}

}  // namespace trelvo2::commands
