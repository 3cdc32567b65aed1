// The cells of one line of the editor: a one-byte character takes one cell, a double-byte
// character two (stand-ins of unmapped bytes and control pictures too, by their bytes), a TAB
// reaches the next tab stop; with wrap, a character that does not fit the row starts the next.
//
// The layout is found by walking the line from its start. Walks leave marks every few hundred
// bytes, so a later question about a long line walks from the nearest mark, never the whole line
// again; without wrap, a stretch without TABs is crossed in one step.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/range.h"

namespace trelvo2::app {

using Cells = std::int64_t;

struct LayoutSettings {
  std::vector<Cells> tabStops;  // ascending, in cells from the line start
  Cells defaultTab = 8;         // spacing of the stops past the last explicit one, at least 1
  Cells wrap = 0;               // cells in a row; 0: no wrap

  // The column a TAB at col reaches.
  Cells nextStop(Cells col) const;
  bool operator==(const LayoutSettings&) const = default;
};

// One character unit of a line where it is shown: bytes [byte, byte + length) in cells
// [col, col + cells) of row `row` of the line. The end of the line is a unit of length 0.
struct Unit {
  Pos byte = 0;
  Pos length = 0;
  Cells row = 0;
  Cells col = 0;
  Cells cells = 0;

  Pos end() const { return byte + length; }
  bool isEnd() const { return length == 0; }
};

class LineLayout {
 public:
  static constexpr Pos kMarkSpacing = 512;

  // The unit that holds byte offset b (the end unit at or past the line's end).
  Unit unitAt(std::string_view line, const LayoutSettings& s, Pos b);
  // The first unit of `row`, or none when the line has fewer rows.
  std::optional<Unit> rowStart(std::string_view line, const LayoutSettings& s, Cells row);
  // The byte offset whose caret is nearest to cell position x (in cells, fractions allowed)
  // of `row`: a click in the right half of a character puts the caret after it. Past the end of
  // a row: the row's end; past the last row: the line's end.
  Pos hit(std::string_view line, const LayoutSettings& s, Cells row, double x);
  // The line's end unit: its row is the last row, its col the line's width in cells.
  Unit end(std::string_view line, const LayoutSettings& s) { return unitAt(line, s, kEnd); }
  // Calls fn(unit) for each unit of `row` that reaches into cells [from, to), in order.
  template <typename Fn>
  void forEachInRow(std::string_view line, const LayoutSettings& s, Cells row, Cells from, Cells to,
                    Fn&& fn);

  // Bytes from offset b on changed: what was found about them is forgotten.
  void forgetFrom(Pos b);

 private:
  static constexpr Pos kEnd = INT64_MAX;
  // Where the walk stands: after `byte`, at `col` of `row`.
  struct State {
    Pos byte;
    Cells row;
    Cells col;
  };
  // The unit that begins at state st (the end unit at the line's end).
  static Unit place(std::string_view line, const LayoutSettings& s, const State& st);
  // Walks from the last mark before the first unit for which stop(unit) holds and returns that
  // unit; stop must be monotone along the line and hold for the end unit.
  // skipTo(state) names a byte that no unit before it is sought at: without wrap, the walk
  // crosses a stretch without TABs there in one step, its cells being its bytes.
  template <typename Stop, typename Before, typename Skip>
  Unit walk(std::string_view line, const LayoutSettings& s, Stop&& stop, Before&& markBefore,
            Skip&& skipTo);
  // From st towards byte `to`, up to the first TAB or the character that holds `to`.
  static State skip(std::string_view line, const State& st, Pos to);
  void checkSettings(const LayoutSettings& s);

  std::vector<State> marks_{State{0, 0, 0}};
  LayoutSettings settings_;
};

template <typename Stop, typename Before, typename Skip>
Unit LineLayout::walk(std::string_view line, const LayoutSettings& s, Stop&& stop,
                      Before&& markBefore, Skip&& skipTo) {
  checkSettings(s);
  // The last mark that lies before the unit sought.
  std::size_t lo = 0;
  std::size_t hi = marks_.size();
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    if (markBefore(marks_[mid])) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const bool extending = lo + 1 == marks_.size();
  State st = marks_[lo];
  for (;;) {
    if (s.wrap == 0) {
      st = skip(line, st, skipTo(st));
      if (extending && st.byte - marks_.back().byte >= kMarkSpacing) marks_.push_back(st);
    }
    const Unit u = place(line, s, st);
    if (u.isEnd() || stop(u)) return u;
    st = State{u.end(), u.row, u.col + u.cells};
    if (extending && st.byte - marks_.back().byte >= kMarkSpacing) marks_.push_back(st);
  }
}

template <typename Fn>
void LineLayout::forEachInRow(std::string_view line, const LayoutSettings& s, Cells row, Cells from,
                              Cells to, Fn&& fn) {
  Unit u = walk(
      line, s,
      [&](const Unit& v) { return v.row > row || (v.row == row && v.col + v.cells > from); },
      [&](const State& m) { return m.row < row || (m.row == row && m.col <= from); },
      [&](const State& st) {
        return row > 0 ? kEnd : st.byte + std::max<Cells>(from - st.col, 0);
      });
  while (!u.isEnd() && u.row == row && u.col < to) {
    fn(u);
    u = place(line, s, State{u.end(), u.row, u.col + u.cells});
  }
}

}  // namespace trelvo2::app
