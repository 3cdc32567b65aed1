// The editor's painting: the visible rows, of each only the visible cells, from the buffer.
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "core/cp932.h"
#include "view/editor_view.h"
#include "view/line_number_margin.h"
#include "view/view_mapping.h"

namespace trelvo2::app {
namespace {

// Stand-ins of unmapped bytes and control pictures: a font has them at widths of its own, so
// each is drawn alone, inside its cells.
bool drawnAlone(char16_t ch) {
  return (ch >= 0xE758 && ch <= 0xF8FF) || (ch >= 0x2400 && ch <= 0x2421);
}

// Marks and numbers in quiet colours of their own, apart from the text's; occurrences on a
// pale yellow that any text colour reads on.
const QColor kMarkColour(0x5F, 0x9E, 0xA0, 0xC0);
const QColor kNumberColour(0x80, 0x80, 0x80);
const QColor kMatchColour(0xFF, 0xEB, 0x8A);

QColor caretLineColour(const QPalette& pal) {
  const QColor base = pal.color(QPalette::Base);
  const QColor tint = pal.color(QPalette::Highlight);
  constexpr double kShare = 0.1;
  return QColor::fromRgbF(static_cast<float>(base.redF() * (1 - kShare) + tint.redF() * kShare),
                          static_cast<float>(base.greenF() * (1 - kShare) + tint.greenF() * kShare),
                          static_cast<float>(base.blueF() * (1 - kShare) + tint.blueF() * kShare));
}

}  // namespace

void EditorView::paintEvent(QPaintEvent* e) {
  QPainter painter(viewport());
  const QRect clip = e->rect();
  RowPaint shared;
  shared.selFrom = doc_.SelStart();
  shared.selTo = shared.selFrom + doc_.SelLength();
  const int caretLine = doc_.LineFromChar(caretPos());
  if (options_.caretLine) shared.caretLine = caretLine;
  std::optional<RowPos> r = top_;
  for (int y = kMargin; r && y <= clip.bottom(); y += rowHeight_) {
    if (y + rowHeight_ > clip.top()) paintRow(painter, *r, y, shared);
    r = nextRow(*r);
  }
  if (!preedit_.isEmpty()) {
    paintPreedit(painter);
  } else if ((hasFocus() && caretShown_) || dropAt_) {
    const QRect at = dropAt_ ? rectOf(*dropAt_) : caretRect();
    if (at.intersects(clip)) painter.fillRect(at, palette().color(QPalette::Text));
  }
  // The numbers follow the rows and the caret's line; a caret blink changes neither.
  const MarginState state{top_, caretLine, lineCount_, viewport()->height()};
  if (margin_->isVisible() && state != marginShown_) {
    marginShown_ = state;
    margin_->update();
  }
}

void EditorView::paintRow(QPainter& painter, const RowPos& r, int y, const RowPaint& shared) {
  const std::string_view text = lineText(r.line);
  const Pos start = doc_.LineIndex(r.line);
  const QPalette& pal = palette();
  const QColor highlight = pal.color(QPalette::Highlight);
  const QColor textColour = pal.color(QPalette::Text);
  const QColor selectedColour = pal.color(QPalette::HighlightedText);
  const int baseline = y + ascent_;
  const Pos selFrom = shared.selFrom;
  const Pos selTo = shared.selTo;
  if (r.line == shared.caretLine) {
    painter.fillRect(QRect(0, y, viewport()->width(), rowHeight_), caretLineColour(pal));
  }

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

  rowUnits_.clear();
  layout(r.line).forEachInRow(text, settings_, r.row, left_, left_ + visibleCols() + 2,
                              [&](const Unit& u) { rowUnits_.push_back(u); });
  shadeMatches(r, text);
  auto match = rowMatches_.cbegin();
  for (const Unit& u : rowUnits_) {
    const qreal x = xOf(u.col) + (pushFrom >= 0 && start + u.byte >= pushFrom ? push : 0);
    const bool selected = start + u.byte >= selFrom && start + u.byte < selTo;
    const QRectF cells(x, y, static_cast<qreal>(u.cells) * cellWidth_, rowHeight_);
    // The occurrences are as long as each other, so their ends ascend with their starts.
    while (match != rowMatches_.cend() && match->end() <= u.byte) ++match;
    if (selected) {
      painter.fillRect(cells, highlight);
    } else if (match != rowMatches_.cend() && match->start <= u.byte) {
      painter.fillRect(cells, kMatchColour);
    }
    paintMarks(painter, u, text, x, y);
    std::size_t length = 0;
    const char16_t ch = cp932::viewUnitAt(text, static_cast<std::size_t>(u.byte), length);
    if (ch == u'\t') continue;
    if (drawnAlone(ch)) {
      painter.save();
      painter.setClipRect(cells, Qt::IntersectClip);
      painter.setPen(selected ? selectedColour : textColour);
      painter.drawText(QPointF(x, baseline), QString(QChar(ch)));
      painter.restore();
      continue;
    }
    const GlyphCache::Glyph& g = glyphs_.glyph(ch);
    if (g.font < 0) continue;
    if (g.font != runFont || selected != runSelected) {
      flush();
      runFont = g.font;
      runSelected = selected;
    }
    indexes.append(g.index);
    positions.append(QPointF(x, baseline));
  }
  flush();

  // After the line's last row: a selected line break shows as one selected cell, and the marks
  // of the break and of the text's end. Only a row that reaches the line's end has it.
  const Pos breakAt = lineEnd(doc_, r.line);
  const bool lastLine = r.line + 1 >= lineCount_;
  const bool breakSelected = breakAt >= selFrom && breakAt < selTo && !lastLine;
  const bool endMarked = lastLine ? options_.textEnd : options_.lineEnd;
  if (!breakSelected && !endMarked) return;
  if (!rowUnits_.empty() && rowUnits_.back().end() < static_cast<Pos>(text.size())) return;
  const Unit end = rowUnits_.empty() ? layout(r.line).end(text, settings_)
                                     : Unit{rowUnits_.back().end(), 0, r.row,
                                            rowUnits_.back().col + rowUnits_.back().cells, 0};
  if (end.row != r.row || end.col < left_) return;
  if (breakSelected) painter.fillRect(QRectF(xOf(end.col), y, cellWidth_, rowHeight_), highlight);
  if (endMarked) paintLineEnd(painter, r.line, xOf(end.col), y);
}

// The occurrences that reach into the units of the row, found around them only.
void EditorView::shadeMatches(const RowPos& r, std::string_view text) {
  rowMatches_.clear();
  if (!shading_.find || rowUnits_.empty()) return;
  const Pos first = rowUnits_.front().byte;
  const Pos before = first - shading_.reach - 1;
  const Pos from = before <= 0 ? 0 : layout(r.line).unitAt(text, settings_, before).byte;
  shading_.find(text, r.line, from, rowUnits_.back().end(), rowMatches_);
}

// The marks of a full-width blank and of a TAB, drawn over their cells.
void EditorView::paintMarks(QPainter& painter, const Unit& u, std::string_view text, qreal x,
                            int y) {
  const auto at = static_cast<std::size_t>(u.byte);
  const bool wide = options_.wideSpace && u.length == 2 &&
                    static_cast<unsigned char>(text[at]) == 0x81 && text[at + 1] == 0x40;
  const bool tab = options_.tab && text[at] == '\t';
  if (!wide && !tab) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(kMarkColour, 1));
  const qreal middle = y + rowHeight_ / 2.0;
  if (wide) {
    const qreal side = std::min<qreal>(2 * cellWidth_, rowHeight_) - 4;
    painter.drawRect(QRectF(x + cellWidth_ - side / 2, middle - side / 2, side, side));
  } else {
    const qreal left = x + 1;
    const qreal right = x + std::max<qreal>(cellWidth_, 4) - 1;
    const qreal head = std::min<qreal>(3, (right - left) / 2);
    painter.drawLine(QPointF(left, middle), QPointF(right, middle));
    painter.drawLine(QPointF(right - head, middle - head), QPointF(right, middle));
    painter.drawLine(QPointF(right - head, middle + head), QPointF(right, middle));
  }
  painter.restore();
}

// A return arrow after a line with a break; "[EOF]" after the last line.
void EditorView::paintLineEnd(QPainter& painter, int line, qreal x, int y) {
  painter.save();
  painter.setPen(QPen(kMarkColour, 1));
  if (line + 1 >= lineCount_) {
    painter.drawText(QPointF(x, y + ascent_), QStringLiteral("[EOF]"));
  } else {
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal right = x + cellWidth_ - 1.5;
    const qreal left = x + 1.5;
    const qreal top = y + rowHeight_ * 0.25;
    const qreal bottom = y + rowHeight_ * 0.7;
    const qreal head = std::min<qreal>(3, (right - left) / 2);
    painter.drawLine(QPointF(right, top), QPointF(right, bottom));
    painter.drawLine(QPointF(right, bottom), QPointF(left, bottom));
    painter.drawLine(QPointF(left + head, bottom - head), QPointF(left, bottom));
    painter.drawLine(QPointF(left + head, bottom + head), QPointF(left, bottom));
  }
  painter.restore();
}

// The number of each line on its first row, the caret's standing out; rows as the text's.
void EditorView::paintLineNumbers(QPainter& painter, const QRect& clip) {
  const QPalette& pal = palette();
  const int caretLine = doc_.LineFromChar(caretPos());
  const int right = margin_->width() - kMargin - static_cast<int>(cellWidth_);
  QFont plain = font();
  plain.setUnderline(false);
  plain.setStrikeOut(false);
  QFont bold = plain;
  bold.setBold(true);
  std::optional<RowPos> r = top_;
  for (int y = kMargin; r && y <= clip.bottom(); y += rowHeight_) {
    if (r->row == 0 && y + rowHeight_ > clip.top()) {
      const bool caret = r->line == caretLine;
      painter.setFont(caret ? bold : plain);
      painter.setPen(caret ? pal.color(QPalette::Text) : kNumberColour);
      painter.drawText(QRect(0, y, right, rowHeight_), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(r->line + 1));
    }
    r = nextRow(*r);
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
