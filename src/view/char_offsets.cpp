/*
 * Counts characters lazily, block by block. Blocks are built on the first query from the line
 * count, each with up to perBlock_ lines and a cached count that is -1 until it is counted. A
 * query skips whole blocks, then whole lines, then units within one line. edited() swaps the
 * blocks an edit touched for uncounted ones and returns their old count, so that the caller can
 * compare it with chars() of the new lines. After forget(), the next query builds the blocks
 * again.
 */
#include "view/char_offsets.h"

#include <algorithm>

#include "view/view_mapping.h"

namespace trelvo2::app {

CharOffsets::CharOffsets(LineText lineText, LineCount lineCount, int linesPerBlock)
    : lineText_(std::move(lineText)),
      lineCount_(std::move(lineCount)),
      perBlock_(std::max(linesPerBlock, 1)) {}

void CharOffsets::ensureBlocks() {
  if (!blocks_.empty()) return;
  const int n = std::max(lineCount_(), 1);
  for (int line = 0; line < n; line += perBlock_) {
    blocks_.push_back(Block{std::min(perBlock_, n - line), -1});
  }
}

// Every line but the last ends with a break, one character.
Pos CharOffsets::lineChars(int line, int lineCount) const {
  const std::string_view text = lineText_(line);
  return countUnits(text, 0, static_cast<Pos>(text.size())) + (line + 1 < lineCount ? 1 : 0);
}

Pos CharOffsets::blockChars(std::size_t i, int firstLine, int lineCount) {
  Block& b = blocks_[i];
  // A block is counted once and then cached. The caller must pass the block's true first line,
  // because a block stores no position of its own.
  if (b.chars < 0) {
    b.chars = 0;
    for (int line = firstLine; line < firstLine + b.lines; ++line) {
      b.chars += lineChars(line, lineCount);
    }
  }
  return b.chars;
}

CharOffsets::Found CharOffsets::findLine(int line, int lineCount, bool countBefore) {
  ensureBlocks();
  Found f{0, 0, 0};
  // The search stops at the last block, so a line past it lands there.
  while (f.block + 1 < blocks_.size() && f.firstLine + blocks_[f.block].lines <= line) {
    if (countBefore) f.before += blockChars(f.block, f.firstLine, lineCount);
    f.firstLine += blocks_[f.block].lines;
    ++f.block;
  }
  return f;
}

Pos CharOffsets::offsetOf(int line, Pos column) {
  const int lineCount = lineCount_();
  const Found f = findLine(line, lineCount, true);
  Pos offset = f.before;
  for (int l = f.firstLine; l < line; ++l) offset += lineChars(l, lineCount);
  const std::string_view text = lineText_(line);
  // A column past the line's end counts as the end of the line.
  return offset + countUnits(text, 0, std::min(column, static_cast<Pos>(text.size())));
}

CharOffsets::Place CharOffsets::placeOf(Pos offset) {
  ensureBlocks();
  const int lineCount = lineCount_();
  offset = std::max<Pos>(offset, 0);
  int line = 0;
  std::size_t i = 0;
  // The last block is never skipped, so an offset past the end stays in it and is left to the line
  // walk and walkUnits below.
  for (; i + 1 < blocks_.size(); ++i) {
    const Pos chars = blockChars(i, line, lineCount);
    if (offset < chars) break;
    offset -= chars;
    line += blocks_[i].lines;
  }
  const int blockEnd = std::min(line + blocks_[i].lines, lineCount);
  for (; line + 1 < blockEnd; ++line) {
    const Pos chars = lineChars(line, lineCount);
    if (offset < chars) break;
    offset -= chars;
  }
  const std::string_view text = lineText_(line);
  const auto size = static_cast<Pos>(text.size());
  return Place{line, walkUnits(text, 0, offset, size)};
}

Pos CharOffsets::count() {
  ensureBlocks();
  const int lineCount = lineCount_();
  Pos total = 0;
  int line = 0;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    total += blockChars(i, line, lineCount);
    line += blocks_[i].lines;
  }
  return total;
}

// The blocks that held the old lines become one uncounted stretch, split again into blocks.
CharOffsets::Region CharOffsets::edited(int first, int last, int lineDelta) {
  // When nothing has been counted yet, the region is just the new lines and has no old count.
  if (blocks_.empty()) return Region{first, last - first + 1, -1};
  const int oldLast = last - lineDelta;
  std::size_t from = 0;
  int firstLine = 0;
  while (from + 1 < blocks_.size() && firstLine + blocks_[from].lines <= first) {
    firstLine += blocks_[from].lines;
    ++from;
  }
  std::size_t to = from;
  int lines = blocks_[from].lines;
  Pos before = blocks_[from].chars;
  while (to + 1 < blocks_.size() && firstLine + lines <= oldLast) {
    ++to;
    lines += blocks_[to].lines;
    // A single uncounted block makes the whole old count unknown.
    before = before < 0 || blocks_[to].chars < 0 ? -1 : before + blocks_[to].chars;
  }
  // Example: old blocks of 1024 and 1024 lines with lineDelta -100 leave 1948 lines, split into
  // 1024 and 924. At least one line is kept so that a block remains.
  lines = std::max(lines + lineDelta, 1);
  std::vector<Block> fresh;
  for (int done = 0; done < lines; done += perBlock_) {
    fresh.push_back(Block{std::min(perBlock_, lines - done), -1});
  }
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(from),
                blocks_.begin() + static_cast<std::ptrdiff_t>(to) + 1);
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(from), fresh.begin(), fresh.end());
  // The region starts at the first replaced block, not at first, so charsBefore and chars() cover
  // the same whole stretch.
  return Region{firstLine, lines, before};
}

Pos CharOffsets::chars(const Region& r) {
  const int lineCount = lineCount_();
  Found f = findLine(r.first, lineCount, false);
  Pos total = 0;
  // The region begins on a block boundary, so whole blocks are summed until its lines are covered.
  for (int line = f.firstLine; f.block < blocks_.size() && line < r.first + r.lines; ++f.block) {
    total += blockChars(f.block, line, lineCount);
    line += blocks_[f.block].lines;
  }
  return total;
}

}  // namespace trelvo2::app
