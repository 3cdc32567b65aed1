// The editor's rows, scrolling and settings, and its link to the buffer.
#include "view/editor_view.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

#include "view/accessible_text.h"
#include "view/editor_accessible.h"
#include "view/line_number_margin.h"
#include "view/view_mapping.h"

namespace trelvo2::app {

// The buffer's reports and its view operations, handed to the view.
class EditorView::Link final : public TextBufferListener, public TextView {
 public:
  explicit Link(EditorView& view) : v_(view) {
    v_.doc_.setListener(this);
    v_.doc_.setView(this);
  }
  ~Link() override {
    v_.doc_.setListener(nullptr);
    v_.doc_.setView(nullptr);
  }
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  void textChanged(Pos pos, Pos removed, std::string_view inserted) override {
    v_.textWritten(pos, removed, static_cast<Pos>(inserted.size()));
  }
  void selectionChanged() override { v_.bufferSelectionMoved(); }
  void updatesSuspended(bool suspended) override { v_.suspend(suspended); }
  void scrollCaret() override { v_.scrollToCaret(); }
  int firstVisibleLine() const override { return v_.top_.line; }
  void lineScroll(int lines) override { v_.scrollLines(lines); }
  void setFocus() override { v_.setFocus(); }

 private:
  EditorView& v_;
};

// The constructor's order matters: `lineCount_` is set before `updateMetrics()`, because the
// margin width and the scroll-bar clamps read it. `link_` is made before `access_`, so the buffer
// can already report to the view.
EditorView::EditorView(TextBuffer& doc, QWidget* parent) : QAbstractScrollArea(parent), doc_(doc) {
  setObjectName(QStringLiteral("RichEdit1"));
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAcceptDrops(true);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  margin_ = new LineNumberMargin(*this);
  margin_->hide();
  link_ = std::make_unique<Link>(*this);
  EditorAccessible::install();
  access_ = std::make_unique<AccessibleText>(
      this, doc_, [this](int line) { return lineText(line); }, [this] { return lineCount(); });
  // `marginWidth()` and `updateScrollBars()`, reached through `updateMetrics()`, read this count,
  // so it must be set before them.
  lineCount_ = lineCount();
  anchor_ = doc_.SelStart();
  // The view's caret starts at the end of the buffer's selection and its anchor at the start.
  caret_ = doc_.SelStart() + doc_.SelLength();
  noteLongest(0, lineCount_ - 1);
  updateMetrics();
}

// `link_` is reset here because members are destroyed in reverse order of declaration. Otherwise
// `access_`, declared after `link_`, would be gone while the buffer still had this view registered
// through `Link`.
EditorView::~EditorView() {
  link_.reset();
}

// ---- lines and rows ----------------------------------------------------------------------------

std::string_view EditorView::lineText(int line) const {
  // A negative start, for a line the buffer does not have, gives an empty line.
  const Pos start = doc_.LineIndex(line);
  if (start < 0) return {};
  return doc_.Bytes(start, lineEnd(doc_, line) - start);
}

int EditorView::lineCount() const {
  return lineStartCount(doc_);
}

LineLayout& EditorView::layout(int line) {
  // Layouts of short lines cost nothing to find again; a few long ones are worth keeping.
  if (layouts_.size() > 256 && !layouts_.contains(line)) layouts_.clear();
  // `operator[]` makes an empty layout for a line not seen before. The reference lasts until a
  // later call clears the map, which happens once it holds 257 or more entries and a new line is
  // asked for.
  return layouts_[line];
}

EditorView::Place EditorView::placeOf(Pos p) {
  const int line = doc_.LineFromChar(p);
  const Pos start = doc_.LineIndex(line);
  // The byte's offset within its line picks the unit, and the unit gives both the wrapped row and
  // the cell column.
  const Unit u = layout(line).unitAt(lineText(line), settings_, p - start);
  return Place{RowPos{line, u.row}, u.col};
}

std::optional<EditorView::RowPos> EditorView::nextRow(const RowPos& r) {
  // With wrap, another row of the same line exists when `rowStart` finds row + 1. Without wrap
  // each line is one row.
  if (wrap_ && layout(r.line).rowStart(lineText(r.line), settings_, r.row + 1)) {
    return RowPos{r.line, r.row + 1};
  }
  if (r.line + 1 < lineCount_) return RowPos{r.line + 1, 0};
  return std::nullopt;
}

std::optional<EditorView::RowPos> EditorView::previousRow(const RowPos& r) {
  if (r.row > 0) return RowPos{r.line, r.row - 1};
  if (r.line == 0) return std::nullopt;
  const int line = r.line - 1;
  // The previous line's last row is the row of its end unit; without wrap it is row 0.
  return RowPos{line, wrap_ ? layout(line).end(lineText(line), settings_).row : 0};
}

Pos EditorView::positionAt(const QPoint& point) {
  // `n` counts rows from `top_`, negative for a point above the first row. For example, with rows
  // of 16 pixels and y = 40: (40 - 3) / 16 = 2.31, floored to 2 rows down.
  int n = static_cast<int>(std::floor(static_cast<double>(point.y() - kMargin) / rowHeight_));
  RowPos r = top_;
  for (; n < 0; ++n) {
    const auto up = previousRow(r);
    if (!up) break;
    r = *up;
  }
  for (; n > 0; --n) {
    const auto down = nextRow(r);
    if (!down) {
      return doc_.GetTextLen();  // below the last row
    }
    r = *down;
  }
  // `x` is in cells and includes the horizontal scroll. For example, with 8-pixel cells, point.x =
  // 27 and `left_` = 10: 24 / 8 + 10 = 13.
  const double x = (point.x() - kMargin) / cellWidth_ + static_cast<double>(left_);
  return doc_.LineIndex(r.line) + layout(r.line).hit(lineText(r.line), settings_, r.row, x);
}

int EditorView::visibleRows() const {
  // At least one row, so page steps and caret scrolling still move when the viewport is shorter
  // than a row.
  return std::max(1, (viewport()->height() - kMargin) / rowHeight_);
}

Cells EditorView::visibleCols() const {
  return std::max<Cells>(1, static_cast<Cells>((viewport()->width() - 2 * kMargin) / cellWidth_));
}

// ---- settings ----------------------------------------------------------------------------------

void EditorView::setWordWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  // Rows within a line and horizontal scrolling mean different things with and without wrap, so
  // both offsets restart.
  top_.row = 0;
  left_ = 0;
  updateSettings();
  scrollToCaret();
}

void EditorView::setOptions(const ViewOptions& options) {
  if (options == options_) return;
  options_ = options;
  updateMargin();
  viewport()->update();
}

void EditorView::setMatchShading(MatchShading shading) {
  shading_ = std::move(shading);
  viewport()->update();
}

void EditorView::clearMatchShading() {
  shading_ = {};
  viewport()->update();
}

// Room for the numbers of every line, at least three digits so that the text does not move
// while a short document grows; a cell of space before the text.
int EditorView::marginWidth() const {
  if (!options_.lineNumbers) return 0;
  int digits = 3;
  // For example, 12345 lines: 12345 and then 1234 are at least 1000, so there are 5 digits. With
  // 8-pixel cells the width is ceil(6 × 8) + 6 = 54.
  for (int n = lineCount_; n >= 1000; n /= 10) ++digits;
  return static_cast<int>(std::ceil((digits + 1) * cellWidth_)) + 2 * kMargin;
}

void EditorView::updateMargin() {
  const int width = marginWidth();
  // The wrap width depends on the viewport's width, so settings are recomputed only when the
  // margin actually changes.
  if (width != viewportMargins().left()) {
    setViewportMargins(width, 0, 0, 0);
    updateSettings();  // a wrapped row holds fewer cells
  }
  const QRect inside = contentsRect();
  margin_->setGeometry(inside.left(), inside.top(), width, viewport()->height());
  margin_->setVisible(width > 0);
  // Resetting the painted state makes the next paint draw the numbers again.
  marginShown_ = {};
  margin_->update();
}

void EditorView::setTabStops(const QList<qreal>& stops, qreal spacing) {
  tabPixels_ = stops;
  tabSpacing_ = spacing;
  updateSettings();
}

// The cells are the advance of "M": a fixed-pitch font's one-byte characters, and half of its
// double-byte ones.
void EditorView::updateMetrics() {
  const QFontMetricsF fm(font());
  // Both are kept at 1 or more, because pixels are divided by them throughout the view.
  cellWidth_ = std::max<qreal>(1, fm.horizontalAdvance(QLatin1Char('M')));
  rowHeight_ = std::max(1, static_cast<int>(std::ceil(fm.lineSpacing())));
  ascent_ = static_cast<int>(std::round(fm.ascent()));
  glyphs_.setFont(font());
  updateMargin();
  updateSettings();
}

void EditorView::updateSettings() {
  LayoutSettings s;
  // Stops are rounded from pixels to cells, for example 48 pixels in 8-pixel cells to 6, and then
  // sorted, since callers may give them in any order.
  for (const qreal px : tabPixels_) s.tabStops.push_back(std::llround(px / cellWidth_));
  std::sort(s.tabStops.begin(), s.tabStops.end());
  s.defaultTab = std::max<Cells>(1, std::llround(tabSpacing_ / cellWidth_));
  // A wrap of 0 means no wrap; with wrap, a row holds as many cells as are visible.
  s.wrap = wrap_ ? visibleCols() : 0;
  // Row numbers within a line depend on these settings, so the top row restarts only when they
  // change.
  if (!(s == settings_)) {
    settings_ = s;
    top_.row = 0;
  }
  updateScrollBars();
  viewport()->update();
}

void EditorView::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange) updateMetrics();
}

void EditorView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  updateMargin();
  updateSettings();
}

// ---- scrolling ---------------------------------------------------------------------------------

// With wrap the rows of a long line are not counted ahead: the vertical bar counts lines plus
// the bytes before a position in rows' worth, which keeps it proportional without a layout of
// the whole document.
int EditorView::estimateRow(Pos p) const {
  const Pos perRow = std::max<Cells>(settings_.wrap, 2);
  const Pos v = doc_.LineFromChar(p) + p / perRow;
  return static_cast<int>(std::min<Pos>(v, INT_MAX));
}

EditorView::RowPos EditorView::rowFromEstimate(int v) {
  const Pos perRow = std::max<Cells>(settings_.wrap, 2);
  // This is a binary search for the last line whose start estimate is at most `v`. The estimate
  // grows with the line number, and `mid` rounds up so that `lo = mid` always moves.
  int lo = 0;
  int hi = lineCount_ - 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (mid + doc_.LineIndex(mid) / perRow <= v) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  const Pos start = doc_.LineIndex(lo);
  const Pos into = std::max<Pos>(0, v - (lo + start / perRow)) * perRow;
  const std::string_view text = lineText(lo);
  const Pos at = std::min<Pos>(into, static_cast<Pos>(text.size()));
  return RowPos{lo, layout(lo).unitAt(text, settings_, at).row};
}

void EditorView::updateScrollBars() {
  // While suspended the bars are left alone; `suspend(false)` calls this again.
  if (suspended_) return;
  // `setRange` and `setValue` can call `scrollContentsBy`. The flag stops it from reading half-set
  // bars back into `top_`.
  settingBars_ = true;
  const int rows = visibleRows();
  QScrollBar* v = verticalScrollBar();
  QScrollBar* h = horizontalScrollBar();
  if (!wrap_) {
    // The last top line keeps the final page full. For example, 100 lines and 30 rows give a range
    // of 0 to 70.
    const int lastTop = std::max(0, lineCount_ - rows);
    top_ = RowPos{std::clamp(top_.line, 0, lastTop), 0};
    v->setRange(0, lastTop);
    v->setValue(top_.line);
    const Cells cols = visibleCols();
    // The `+1` leaves a cell for a caret just past the end of the longest line.
    const Cells lastLeft = std::max<Cells>(0, longest_ + 1 - cols);
    left_ = std::clamp<Cells>(left_, 0, lastLeft);
    h->setRange(0, static_cast<int>(std::min<Cells>(lastLeft, INT_MAX)));
    h->setPageStep(static_cast<int>(std::min<Cells>(cols, INT_MAX)));
    h->setValue(static_cast<int>(left_));
  } else {
    top_.line = std::clamp(top_.line, 0, lineCount_ - 1);
    const std::optional<Unit> row =
        layout(top_.line).rowStart(lineText(top_.line), settings_, top_.row);
    // An edit may have left the line with fewer rows than `top_.row`, so the top falls back to the
    // line's first row.
    if (!row) top_.row = 0;
    const Pos topPos = doc_.LineIndex(top_.line) + (row ? row->byte : 0);
    // With wrap, both the range and the value are estimates, so the bar stays proportional without
    // laying out the document.
    v->setRange(0, estimateRow(doc_.GetTextLen()));
    v->setValue(estimateRow(topPos));
    left_ = 0;
    h->setRange(0, 0);
  }
  v->setPageStep(rows);
  v->setSingleStep(1);
  settingBars_ = false;
  // The input method's candidate window follows the caret wherever the text moves.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

// The offsets are ignored; the new top is read back from the bars' values.
void EditorView::scrollContentsBy(int, int) {
  if (settingBars_) return;
  if (wrap_) {
    top_ = rowFromEstimate(verticalScrollBar()->value());
  } else {
    top_ = RowPos{verticalScrollBar()->value(), 0};
    left_ = horizontalScrollBar()->value();
  }
  viewport()->update();
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void EditorView::scrollRows(Cells n) {
  for (; n > 0; --n) {
    const auto down = nextRow(top_);
    if (!down) break;
    top_ = *down;
  }
  for (; n < 0; ++n) {
    const auto up = previousRow(top_);
    if (!up) break;
    top_ = *up;
  }
  updateScrollBars();
  viewport()->update();
}

void EditorView::scrollLines(int lines) {
  // The sum is computed in `Pos` so that a large `lines` cannot overflow an `int` before the
  // clamp.
  const Pos line = std::clamp<Pos>(static_cast<Pos>(top_.line) + lines, 0, lineCount_ - 1);
  top_ = RowPos{static_cast<int>(line), 0};
  updateScrollBars();
  viewport()->update();
}

void EditorView::scrollToCaret() {
  // The scroll waits until updates resume; `suspend(false)` runs it then.
  if (suspended_) {
    scrollPending_ = true;
    return;
  }
  const Place at = placeOf(caretPos());
  const auto before = [](const RowPos& a, const RowPos& b) {
    return a.line < b.line || (a.line == b.line && a.row < b.row);
  };
  const int rows = visibleRows();
  // A caret above the top becomes the top row. Otherwise the visible rows are walked to find it.
  // If it is not among them, its row becomes the bottom one, found by walking up `rows - 1` rows.
  if (before(at.at, top_)) {
    top_ = at.at;
  } else {
    RowPos r = top_;
    bool shown = false;
    for (int i = 0; i < rows && !shown; ++i) {
      shown = r == at.at;
      const auto down = nextRow(r);
      if (!down) break;
      r = *down;
    }
    if (!shown) {
      top_ = at.at;
      for (int i = 1; i < rows; ++i) {
        const auto up = previousRow(top_);
        if (!up) break;
        top_ = *up;
      }
    }
  }
  if (!wrap_) {
    // `longest_` grows to the caret's column so the bar can reach it. For example, with 80 visible
    // cells, `left_` = 0 and column 95: `left_` becomes 16.
    longest_ = std::max(longest_, at.col);
    const Cells cols = visibleCols();
    if (at.col < left_) left_ = at.col;
    if (at.col >= left_ + cols) left_ = at.col - cols + 1;
  }
  updateScrollBars();
  viewport()->update();
}

// ---- the buffer's reports ----------------------------------------------------------------------

void EditorView::noteLongest(int first, int last) {
  // `last` is clamped to the last line, since callers pass lines computed from positions.
  longest_ = std::max(longest_, doc_.LongestLine(first, std::min(last, lineCount_ - 1)));
}

void EditorView::textWritten(Pos pos, Pos removed, Pos inserted) {
  const int count = lineCount();
  // Starting one byte before `pos` includes the line an edit at a line start joins or splits.
  // `last` is the line where the inserted text ends.
  const int first = doc_.LineFromChar(std::max<Pos>(pos - 1, 0));
  const int last = doc_.LineFromChar(pos + inserted);
  // When line numbers shift, every layout from `first` on is dropped. Otherwise only the two
  // touched lines forget what follows the edit's offset in them.
  if (count != lineCount_ || last - first > 1) {
    std::erase_if(layouts_, [first](const auto& entry) { return entry.first >= first; });
  } else {
    for (const int line : {first, last}) {
      if (auto it = layouts_.find(line); it != layouts_.end()) {
        it->second.forgetFrom(std::max<Pos>(0, pos - doc_.LineIndex(line)));
      }
    }
  }
  access_->textWritten(pos, inserted, removed, first, last, count - lineCount_);
  // The margin may widen or narrow when the count's digits change, for example from 999 to 1000.
  const bool widthChanged = QString::number(count).size() != QString::number(lineCount_).size();
  lineCount_ = count;
  if (widthChanged && options_.lineNumbers) updateMargin();
  // Text inserted at 0 that now fills the whole buffer replaced everything, so the widest line and
  // the scroll offsets start again.
  if (pos == 0 && inserted == doc_.GetTextLen()) {
    longest_ = 0;
    top_ = RowPos{};
    left_ = 0;
  }
  noteLongest(first, last);
  const Pos len = doc_.GetTextLen();
  // A removal may have left the view's ends past the new end of text.
  anchor_ = std::min(anchor_, len);
  caret_ = std::min(caret_, len);
  if (suspended_) return;
  updateScrollBars();
  viewport()->update();
}

void EditorView::bufferSelectionMoved() {
  // While the view sets the selection itself, it keeps its own anchor and caret. Otherwise they
  // follow the buffer's selection, and the up/down goal column is dropped.
  if (!ownSelection_) {
    anchor_ = doc_.SelStart();
    caret_ = doc_.SelStart() + doc_.SelLength();
    goalCol_ = -1;
  }
  restartBlink();
  if (!suspended_) viewport()->update();
  access_->selectionMoved(anchorPos(), caretPos());
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  emit selectionChange();
}

void EditorView::suspend(bool on) {
  suspended_ = on;
  // Painting waits while updates are suspended. On resume the bars are brought up to date and any
  // postponed caret scroll is run.
  viewport()->setUpdatesEnabled(!on);
  if (on) return;
  updateScrollBars();
  if (scrollPending_) {
    scrollPending_ = false;
    scrollToCaret();
  }
}

// The buffer may have placed the selection itself (a command, a snap to a character): then
// the caret is its end.
Pos EditorView::caretPos() const {
  // The view's ends count only while they still describe the buffer's selection. For example,
  // anchor 10 and caret 4 give {4, 6}; if the buffer holds {4, 6}, the caret is 4, and otherwise
  // it is the buffer's end.
  const Range mine{std::min(anchor_, caret_), std::abs(caret_ - anchor_)};
  return mine == doc_.Selection() ? caret_ : doc_.SelStart() + doc_.SelLength();
}

Pos EditorView::anchorPos() const {
  const Range mine{std::min(anchor_, caret_), std::abs(caret_ - anchor_)};
  return mine == doc_.Selection() ? anchor_ : doc_.SelStart();
}

}  // namespace trelvo2::app
