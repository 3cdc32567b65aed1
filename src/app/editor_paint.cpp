// The editor's painting: the visible rows, of each only the visible cells, from the buffer.
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "app/editor_view.h"
#include "app/view_mapping.h"
#include "core/cp932.h"

namespace trelvo2::app {
namespace {

// Stand-ins of unmapped bytes and control pictures: a font has them at widths of its own, so
// each is drawn alone, inside its cells.
bool drawnAlone(char16_t ch) {
  return (ch >= 0xE758 && ch <= 0xF8FF) || (ch >= 0x2400 && ch <= 0x2421);
}

}  // namespace

void EditorView::paintEvent(QPaintEvent* e) {
  QPainter painter(viewport());
  const QRect clip = e->rect();
  const Pos selFrom = doc_.SelStart();
  const Pos selTo = selFrom + doc_.SelLength();
  std::optional<RowPos> r = top_;
  // Rows are walked from top_, one row height apart, until one starts below the clip or the
  // document ends.
  for (int y = kMargin; r && y <= clip.bottom(); y += rowHeight_) {
    // A row drawn only when its bottom reaches into the clip: at y 20 with row height 16 and clip
    // top 40, 36 is not above 40, so the row is skipped.
    if (y + rowHeight_ > clip.top()) paintRow(painter, *r, y, selFrom, selTo);
    r = nextRow(*r);
  }
  if (!preedit_.isEmpty()) {
    paintPreedit(painter);
  } else if ((hasFocus() && caretShown_) || dropAt_) {
    const QRect at = dropAt_ ? rectOf(*dropAt_) : caretRect();
    // rectOf returns an empty QRect for an off-screen position, and an empty rect never
    // intersects, so nothing is filled.
    if (at.intersects(clip)) painter.fillRect(at, palette().color(QPalette::Text));
  }
}

void EditorView::paintRow(QPainter& painter, const RowPos& r, int y, Pos selFrom, Pos selTo) {
  const std::string_view text = lineText(r.line);
  const Pos start = doc_.LineIndex(r.line);
  const QPalette& pal = palette();
  const QColor highlight = pal.color(QPalette::Highlight);
  const QColor textColour = pal.color(QPalette::Text);
  const QColor selectedColour = pal.color(QPalette::HighlightedText);
  const int baseline = y + ascent_;

  // Characters of one kind side by side are drawn at once.
  QString run;
  qreal runX = 0;
  bool runSelected = false;
  // The column where the next unit has to start to join the run; -1 matches no column.
  Cells runEnd = -1;
  const auto flush = [&] {
    if (run.isEmpty()) return;
    painter.setPen(runSelected ? selectedColour : textColour);
    painter.drawText(QPointF(runX, baseline), run);
    run.clear();
  };
  const auto xOf = [&](Cells col) {
    return kMargin + static_cast<qreal>(col - left_) * cellWidth_;
  };

  layout(r.line).forEachInRow(
      text, settings_, r.row, left_, left_ + visibleCols() + 2, [&](const Unit& u) {
        const qreal x = xOf(u.col);
        // The selection is half-open, from selFrom up to but not including selTo, and is tested on
        // each unit's first byte.
        const bool selected = start + u.byte >= selFrom && start + u.byte < selTo;
        const QRectF cells(x, y, static_cast<qreal>(u.cells) * cellWidth_, rowHeight_);
        if (selected) painter.fillRect(cells, highlight);
        std::size_t length = 0;
        const char16_t ch = cp932::viewUnitAt(text, static_cast<std::size_t>(u.byte), length);
        const bool alone = !runsFitCells_ || drawnAlone(ch);
        // A run ends at a TAB, at a unit drawn alone, at a change of selection, or at a gap in the
        // columns where u.col is not runEnd.
        if (ch == u'\t' || alone || selected != runSelected || u.col != runEnd) flush();
        // A TAB's cells get only their selection fill; no glyph is drawn.
        if (ch == u'\t') return;
        if (alone) {
          painter.save();
          // Clipping to the unit's own cells keeps a glyph of another width from spilling into its
          // neighbours.
          painter.setClipRect(cells, Qt::IntersectClip);
          painter.setPen(selected ? selectedColour : textColour);
          painter.drawText(QPointF(x, baseline), QString(QChar(ch)));
          painter.restore();
          return;
        }
        // A run takes its x position and its selection colour from its first unit.
        if (run.isEmpty()) {
          runX = x;
          runSelected = selected;
        }
        run.append(QChar(ch));
        runEnd = u.col + u.cells;
      });
  // The last run is still pending when the walk ends.
  flush();

  // A selected line break shows as one selected cell after the line's last row.
  const Pos breakAt = lineEnd(doc_, r.line);
  // The end of the text has no line break after it, so a selection reaching it highlights no extra
  // cell.
  if (breakAt >= selFrom && breakAt < selTo && breakAt < doc_.GetTextLen()) {
    const Unit end = layout(r.line).end(text, settings_);
    // The break cell shows only on the row where the line's layout ends.
    if (end.row == r.row) {
      painter.fillRect(QRectF(xOf(end.col), y, cellWidth_, rowHeight_), highlight);
    }
  }
}

// The text an input method is composing, over the text at the caret, underlined, with the
// input method's own cursor in it.
void EditorView::paintPreedit(QPainter& painter) {
  const QRect at = caretRect();
  const QFontMetrics fm(font());
  const int width = fm.horizontalAdvance(preedit_);
  // The box is widened by the caret width so that the cursor at the end of the composed text is
  // covered too.
  const QRect box(at.left(), at.top(), width + kCaretWidth, rowHeight_);
  painter.fillRect(box, palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Text));
  painter.drawText(QPoint(at.left(), at.top() + ascent_), preedit_);
  // The underline sits at least one pixel below the baseline, even if the font reports 0.
  const int underline = at.top() + ascent_ + std::max(1, fm.underlinePos());
  painter.drawLine(at.left(), underline, at.left() + width, underline);
  if (hasFocus() && caretShown_) {
    // preeditCursor_ counts QChars, and the cursor is drawn after the advance of the composed text
    // before it.
    const int x = at.left() + fm.horizontalAdvance(preedit_.left(preeditCursor_));
    painter.fillRect(QRect(x, at.top(), kCaretWidth, rowHeight_), palette().color(QPalette::Text));
  }
}

QRect EditorView::rectOf(Pos p) {
  const Place at = placeOf(p);
  RowPos r = top_;
  // Only rows on screen are searched, from top_ through visibleRows() + 1 rows; a position
  // elsewhere gives a null QRect.
  for (int n = 0; n <= visibleRows(); ++n) {
    if (r == at.at) {
      const auto x =
          static_cast<int>(std::floor(kMargin + static_cast<qreal>(at.col - left_) * cellWidth_));
      return QRect(x, kMargin + n * rowHeight_, kCaretWidth, rowHeight_);
    }
    const auto down = nextRow(r);
    if (!down) break;
    r = *down;
  }
  return QRect();
}

QRect EditorView::caretRect() {
  return rectOf(caretPos());
}

QString EditorView::shownRow(int row) {
  std::optional<RowPos> r = top_;
  // row counts from the top visible row; a count past the document's end gives an empty string.
  for (int n = 0; n < row && r; ++n) r = nextRow(*r);
  QString shown;
  if (!r) return shown;
  const std::string_view text = lineText(r->line);
  layout(r->line).forEachInRow(
      text, settings_, r->row, left_, left_ + visibleCols(), [&](const Unit& u) {
        std::size_t length = 0;
        shown.append(QChar(cp932::viewUnitAt(text, static_cast<std::size_t>(u.byte), length)));
      });
  return shown;
}

}  // namespace trelvo2::app
