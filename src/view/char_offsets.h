// Character offsets of the document as accessibility tools count them: every character unit (a
// byte, a double-byte character, a CR LF) is one character. The counts are kept per block of
// lines, so a question counts only within its block and line, and an edit forgets only the
// blocks it touched: a caret query never walks a large document from its start again.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/range.h"

namespace trelvo2::app {

class CharOffsets {
 public:
  using LineText = std::function<std::string_view(int line)>;  // a line without its break
  using LineCount = std::function<int()>;

  CharOffsets(LineText lineText, LineCount lineCount, int linesPerBlock = 1024);

  // Characters before byte `column` of `line` (a character start).
  Pos offsetOf(int line, Pos column);
  struct Place {
    int line = 0;
    Pos column = 0;  // bytes into the line; the line's length for its break
  };
  // Where character `offset` begins; past the end: the end of the text.
  Place placeOf(Pos offset);
  Pos count();

  // Lines that an edit replaced: in the new text from `first`, `lines` many; `charsBefore` is
  // what the old lines held, -1 when they had not been counted.
  struct Region {
    int first = 0;
    int lines = 0;
    Pos charsBefore = -1;
  };
  // Lines [first, last - lineDelta] of the old text became lines [first, last].
  Region edited(int first, int last, int lineDelta);
  // Characters the lines of a region hold now.
  Pos chars(const Region& r);
  // Forgets every count, after edits that were not told.
  void forget() { blocks_.clear(); }

 private:
  struct Block {
    int lines;
    Pos chars;  // -1: not counted yet
  };
  void ensureBlocks();
  Pos lineChars(int line, int lineCount) const;
  Pos blockChars(std::size_t i, int firstLine, int lineCount);
  // The block holding `line`, with its first line and the characters before it.
  struct Found {
    std::size_t block;
    int firstLine;
    Pos before;
  };
  Found findLine(int line, int lineCount, bool countBefore);

  LineText lineText_;
  LineCount lineCount_;
  int perBlock_;
  std::vector<Block> blocks_;  // empty until first asked
};

}  // namespace trelvo2::app
