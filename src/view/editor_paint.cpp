// The editor's painting: the visible rows, of each only the visible cells, from the buffer.
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "core/cp932.h"
#include "view/editor_view.h"
#include "view/view_mapping.h"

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
  for (int y = kMargin; r && y <= clip.bottom(); y += rowHeight_) {
    if (y + rowHeight_ > clip.top()) paintRow(painter, *r, y, selFrom, selTo);
    r = nextRow(*r);
  }
  if (!preedit_.isEmpty()) {
    paintPreedit(painter);
  } else if ((hasFocus() && caretShown_) || dropAt_) {
    const QRect at = dropAt_ ? rectOf(*dropAt_) : caretRect();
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

  // Glyphs of one font and colour are drawn at once, each at its cell.
  QList<quint32> indexes;
  QList<QPointF> positions;
  int runFont = -1;
  bool runSelected = false;
  const auto flush = [&] {
    if (indexes.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(glyphs_.rawFont(runFont));
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    run.setUnderline(font().underline());
    run.setStrikeOut(font().strikeOut());
    painter.setPen(runSelected ? selectedColour : textColour);
    painter.drawGlyphRun(QPointF(), run);
    indexes.clear();
    positions.clear();
  };
  const auto xOf = [&](Cells col) {
    return kMargin + static_cast<qreal>(col - left_) * cellWidth_;
  };
  // The text an input method composes stands at the caret: the rest of its row moves right by
  // whole cells to make room.
  Pos pushFrom = -1;
  qreal push = 0;
  if (!preedit_.isEmpty() && placeOf(caretPos()).at == r) {
    QTextLayout composing;
    layoutPreedit(composing);
    pushFrom = caretPos();
    push = std::ceil(composing.lineAt(0).naturalTextWidth() / cellWidth_) * cellWidth_;
  }

  layout(r.line).forEachInRow(
      text, settings_, r.row, left_, left_ + visibleCols() + 2, [&](const Unit& u) {
        const qreal x = xOf(u.col) + (pushFrom >= 0 && start + u.byte >= pushFrom ? push : 0);
        const bool selected = start + u.byte >= selFrom && start + u.byte < selTo;
        const QRectF cells(x, y, static_cast<qreal>(u.cells) * cellWidth_, rowHeight_);
        if (selected) painter.fillRect(cells, highlight);
        std::size_t length = 0;
        const char16_t ch = cp932::viewUnitAt(text, static_cast<std::size_t>(u.byte), length);
        if (ch == u'\t') return;
        if (drawnAlone(ch)) {
          painter.save();
          painter.setClipRect(cells, Qt::IntersectClip);
          painter.setPen(selected ? selectedColour : textColour);
          painter.drawText(QPointF(x, baseline), QString(QChar(ch)));
          painter.restore();
          return;
        }
        const GlyphCache::Glyph& g = glyphs_.glyph(ch);
        if (g.font < 0) return;
        if (g.font != runFont || selected != runSelected) {
          flush();
          runFont = g.font;
          runSelected = selected;
        }
        indexes.append(g.index);
        positions.append(QPointF(x, baseline));
      });
  flush();

  // A selected line break shows as one selected cell after the line's last row.
  const Pos breakAt = lineEnd(doc_, r.line);
  if (breakAt >= selFrom && breakAt < selTo && breakAt < doc_.GetTextLen()) {
    const Unit end = layout(r.line).end(text, settings_);
    if (end.row == r.row) {
      painter.fillRect(QRectF(xOf(end.col), y, cellWidth_, rowHeight_), highlight);
    }
  }
}

// The text an input method is composing, over the text at the caret, in the input method's
// formats (its segment being converted marked apart), underlined when it gives none, with its
// own cursor in it.
void EditorView::layoutPreedit(QTextLayout& text) const {
  QList<QTextLayout::FormatRange> formats = preeditFormats_;
  if (formats.isEmpty()) {
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    formats.append({0, static_cast<int>(preedit_.size()), underlined});
  }
  text.setText(preedit_);
  text.setFont(font());
  text.setFormats(formats);
  text.beginLayout();
  text.createLine();
  text.endLayout();
}

void EditorView::paintPreedit(QPainter& painter) {
  const QRect at = caretRect();
  QTextLayout text;
  layoutPreedit(text);
  const QTextLine line = text.lineAt(0);
  const QPointF origin(at.left(), at.top() + ascent_ - line.ascent());
  painter.fillRect(QRectF(at.left(), at.top(), line.naturalTextWidth() + kCaretWidth, rowHeight_),
                   palette().color(QPalette::Base));
  painter.setPen(palette().color(QPalette::Text));
  text.draw(&painter, origin);
  if (hasFocus() && caretShown_ && preeditCursorShown_) {
    text.drawCursor(&painter, origin, preeditCursor_, kCaretWidth);
  }
}

QRect EditorView::preeditCaretRect() {
  QRect at = caretRect();
  QTextLayout text;
  layoutPreedit(text);
  at.translate(static_cast<int>(std::round(text.lineAt(0).cursorToX(preeditCursor_))), 0);
  return at;
}

QRect EditorView::rectOf(Pos p) {
  const Place at = placeOf(p);
  RowPos r = top_;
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
