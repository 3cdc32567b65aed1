/*
 * Lays out one line into rows and cells and answers position questions from cached walk states.
 * place lays out one unit from a State, skip crosses a TAB-free stretch at once when wrap is off,
 * and walk joins them from a mark picked by binary search. unitAt, rowStart and hit differ only in
 * the tests and skip target they pass. Marks hold only for settings_ and unchanged bytes, so
 * forgetFrom must follow each edit.
 */
#include "view/line_layout.h"

#include <algorithm>
#include <cstring>

#include "core/sjis.h"

namespace trelvo2::app {

// The first explicit stop strictly past col, else the next multiple of defaultTab (at least 1):
// with stops {4,10} and defaultTab 8, col 4 gives 10 and col 10 gives 16.
Cells LayoutSettings::nextStop(Cells col) const {
  const auto it = std::upper_bound(tabStops.begin(), tabStops.end(), col);
  if (it != tabStops.end()) return *it;
  const Cells step = std::max<Cells>(defaultTab, 1);
  return (col / step + 1) * step;
}

Unit LineLayout::place(std::string_view line, const LayoutSettings& s, const State& st) {
  Unit u{st.byte, 0, st.row, st.col, 0};
  if (st.byte >= static_cast<Pos>(line.size())) return u;
  const auto at = static_cast<std::size_t>(st.byte);
  u.length = static_cast<Pos>(sjis::charLength(line, at));
  if (line[at] == '\t') {
    // A TAB never starts a row of its own unless the row is full; it ends at the row's edge.
    if (s.wrap > 0 && u.col >= s.wrap) {
      ++u.row;
      u.col = 0;
    }
    // With wrap 10 and stops every 8, a TAB at col 9 reaches 16 but is cut to the 1 cell left in
    // the row.
    u.cells = s.nextStop(u.col) - u.col;
    if (s.wrap > 0) u.cells = std::min(u.cells, s.wrap - u.col);
  } else {
    u.cells = u.length;
    // Only a character past col 0 moves down, so one wider than the whole row still stays at col
    // 0.
    if (s.wrap > 0 && u.col > 0 && u.col + u.cells > s.wrap) {
      ++u.row;
      u.col = 0;
    }
  }
  u.cells = std::max<Cells>(u.cells, 1);
  return u;
}

LineLayout::State LineLayout::skip(std::string_view line, const State& st, Pos to) {
  const auto size = static_cast<Pos>(line.size());
  // Nothing is gained when the target is at most one byte ahead or the walk already stands at the
  // line's end.
  if (to <= st.byte + 1 || st.byte >= size) return st;
  const Pos limit = std::min(to, size);
  const void* tab =
      std::memchr(line.data() + st.byte, '\t', static_cast<std::size_t>(limit - st.byte));
  // A TAB is never a trail byte, so it starts a character. At the line's end the walk stops
  // before the last character, where a mark outlives typing at the end.
  const Pos next = tab ? static_cast<const char*>(tab) - line.data()
                       : static_cast<Pos>(sjis::charStartAt(
                             line, static_cast<std::size_t>(std::min(limit, size - 1))));
  // A TAB right at st.byte makes no progress and is left to place; otherwise each skipped byte
  // counts as one cell.
  if (next <= st.byte) return st;
  return State{next, st.row, st.col + (next - st.byte)};
}

void LineLayout::checkSettings(const LayoutSettings& s) {
  if (s == settings_) return;
  settings_ = s;
  marks_.assign(1, State{0, 0, 0});
}

Unit LineLayout::unitAt(std::string_view line, const LayoutSettings& s, Pos b) {
  return walk(
      line, s, [&](const Unit& u) { return u.end() > b; },
      [&](const State& m) { return m.byte <= b; }, [&](const State&) { return b; });
}

std::optional<Unit> LineLayout::rowStart(std::string_view line, const LayoutSettings& s,
                                         Cells row) {
  const Unit u = walk(
      line, s, [&](const Unit& v) { return v.row >= row; },
      [&](const State& m) { return m.row < row || (m.row == row && m.col == 0); },
      [&](const State& st) { return row > 0 ? kEnd : st.byte; });
  if (u.row != row) return std::nullopt;
  return u;
}

Pos LineLayout::hit(std::string_view line, const LayoutSettings& s, Cells row, double x) {
  const auto cell = static_cast<Cells>(std::max(x, 0.0));
  const Unit u = walk(
      line, s,
      [&](const Unit& v) { return v.row > row || (v.row == row && v.col + v.cells > cell); },
      [&](const State& m) { return m.row < row || (m.row == row && m.col <= cell); },
      [&](const State& st) {
        return row > 0 ? kEnd : st.byte + std::max<Cells>(cell - st.col, 0);
      });
  if (u.isEnd() || u.row != row) return u.byte;
  // For a unit at col 4 with 2 cells, x 5.2 lies past the midpoint 5 and yields u.end(), while x
  // 4.9 yields u.byte.
  return x > static_cast<double>(u.col) + static_cast<double>(u.cells) / 2 ? u.end() : u.byte;
}

void LineLayout::forgetFrom(Pos b) {
  // The search starts past mark 0, so the line-start mark always survives; marks ascend by byte,
  // so every mark at or past b goes.
  const auto it = std::lower_bound(marks_.begin() + 1, marks_.end(), b,
                                   [](const State& m, Pos v) { return m.byte < v; });
  marks_.erase(it, marks_.end());
}

}  // namespace trelvo2::app
