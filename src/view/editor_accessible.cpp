/*
 * Serves Qt's text and editable-text accessibility interfaces for an EditorView. install()
 * registers a factory that builds one for each view. Every query converts between the tools'
 * character offsets and the document's byte positions through the view's AccessibleText, and word,
 * sentence and line queries read only the line that holds the offset. Changes go through the
 * view's own selection, caret, scroll and edit calls, and inserted text first passes through
 * enterText.
 */
#include "view/editor_accessible.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <climits>
#include <cmath>

#include "view/accessible_text.h"
#include "view/editor_view.h"
#include "view/text_intake.h"

namespace trelvo2::app {
namespace {

QAccessibleInterface* editorFactory(const QString& className, QObject* object) {
  // Only objects whose class is exactly EditorView get one; for any other class, nullptr leaves
  // the choice to Qt's other factories.
  if (className != QLatin1String(EditorView::staticMetaObject.className())) return nullptr;
  auto* view = qobject_cast<EditorView*>(object);
  return view ? new EditorAccessible(view) : nullptr;
}

// Views the string's UTF-16 units without copying them; the view is valid only while s lives.
std::u16string_view units(const QString& s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

// Qt takes int, so a negative value becomes 0 and anything above INT_MAX is capped.
int toInt(Pos v) {
  return static_cast<int>(std::clamp<Pos>(v, 0, INT_MAX));
}

}  // namespace

EditorAccessible::EditorAccessible(EditorView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

void EditorAccessible::install() {
  QAccessible::installFactory(editorFactory);
}

EditorView& EditorAccessible::view() const {
  return *static_cast<EditorView*>(widget());
}

void* EditorAccessible::interface_cast(QAccessible::InterfaceType t) {
  // Qt asks by interface type, and each cast yields the pointer of the right base subobject.
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(t);
}

QAccessible::State EditorAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.editable = true;
  s.multiLine = true;
  s.selectableText = true;
  return s;
}

// ---- caret and selection -----------------------------------------------------------------------

void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  const Range sel = view().doc_.Selection();
  // Only index 0 exists. An empty selection reports none, with both offsets 0.
  if (selectionIndex != 0 || sel.length == 0) return;
  *startOffset = toInt(view().access_->offsetOf(sel.start));
  *endOffset = toInt(view().access_->offsetOf(sel.end()));
}

int EditorAccessible::selectionCount() const {
  return view().doc_.SelLength() > 0 ? 1 : 0;
}

void EditorAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex) {
  // Removing the selection is done as a caret move to the caret's own position.
  if (selectionIndex == 0) view().moveCaret(view().caretPos(), false);
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  EditorView& v = view();
  // Both offsets become byte positions before the view selects them and scrolls to the caret.
  v.selectRange(v.access_->positionOf(startOffset), v.access_->positionOf(endOffset));
  v.scrollToCaret();
}

int EditorAccessible::cursorPosition() const {
  return toInt(view().access_->offsetOf(view().caretPos()));
}

void EditorAccessible::setCursorPosition(int position) {
  view().moveCaret(view().access_->positionOf(position), false);
}

// ---- text --------------------------------------------------------------------------------------

QString EditorAccessible::text(QAccessible::Text t) const {
  return QAccessibleWidget::text(t);
}

QString EditorAccessible::text(int startOffset, int endOffset) const {
  return view().access_->text(startOffset, endOffset);
}

int EditorAccessible::characterCount() const {
  // This counts every line on the first call, then reuses the cached block counts.
  return toInt(view().access_->count());
}

// Lines, words and sentences are looked for within the line that holds the offset, so that no
// question reads more than one line of a large document; the whole text only when asked for.
QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
  AccessibleText& a = *view().access_;
  const int count = characterCount();
  *startOffset = *endOffset = -1;
  // offset may equal count, the end of the text; there, only NoBoundary returns text.
  if (offset < 0 || offset > count) return {};
  if (boundaryType == QAccessible::NoBoundary) {
    *startOffset = 0;
    *endOffset = count;
    return text(0, count);
  }
  // Nothing follows the end, so the answer is an empty range at count.
  if (offset == count) {
    *startOffset = *endOffset = count;
    return {};
  }
  if (boundaryType == QAccessible::CharBoundary) {
    *startOffset = offset;
    *endOffset = offset + 1;
    return text(offset, offset + 1);
  }
  // The line range includes its break, so LineBoundary returns the break along with the line.
  const Range line = a.lineAround(offset);
  const QString lineText = a.text(line.start, line.end());
  if (boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::ParagraphBoundary) {
    *startOffset = toInt(line.start);
    *endOffset = toInt(line.end());
    return lineText;
  }
  QTextBoundaryFinder finder(boundaryType == QAccessible::WordBoundary
                                 ? QTextBoundaryFinder::Word
                                 : QTextBoundaryFinder::Sentence,
                             lineText);
  finder.setPosition(static_cast<int>(offset - line.start));
  // Off a boundary, the finder steps back to the previous one so the range holds the offset.
  // Example: in "ab cd", offset 4 goes back to 3, the next boundary is 5, and the result is "cd".
  if (!finder.isAtBoundary()) finder.toPreviousBoundary();
  const qsizetype from = std::max<qsizetype>(finder.position(), 0);
  qsizetype to = finder.toNextBoundary();
  // When no boundary follows, the range runs to the end of the line's text.
  if (to < 0) to = lineText.size();
  *startOffset = toInt(line.start + from);
  *endOffset = toInt(line.start + to);
  return lineText.mid(from, to - from);
}

QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
  int start = 0;
  int end = 0;
  textAtOffset(offset, boundaryType, &start, &end);
  // The unit before is the one holding start minus 1. At the start of the text, or when nothing
  // was found, there is none.
  if (start <= 0) {
    *startOffset = *endOffset = -1;
    return {};
  }
  return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
}

QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
  int start = 0;
  int end = 0;
  textAtOffset(offset, boundaryType, &start, &end);
  // The unit after is the one beginning at end. When end is the end of the text, there is none.
  if (end < 0 || end >= characterCount()) {
    *startOffset = *endOffset = -1;
    return {};
  }
  return textAtOffset(end, boundaryType, startOffset, endOffset);
}

QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return {};
}

// ---- places on the screen ----------------------------------------------------------------------

QRect EditorAccessible::characterRect(int offset) const {
  EditorView& v = view();
  const Pos p = v.access_->positionOf(offset);
  const QRect at = v.rectOf(p);
  // An invalid rectangle from the view gives an empty one.
  if (!at.isValid()) return {};
  const EditorView::Place place = v.placeOf(p);
  const std::string_view line = v.lineText(place.at.line);
  // The width is the unit's cells, with at least one cell. Example: 2 cells at a cell width of 7.5
  // give 15 pixels.
  const Cells cells =
      v.layout(place.at.line).unitAt(line, v.settings_, p - v.doc_.LineIndex(place.at.line)).cells;
  const int width =
      static_cast<int>(std::ceil(static_cast<qreal>(std::max<Cells>(cells, 1)) * v.cellWidth_));
  // Tools work in screen coordinates, so the corner is mapped to global.
  return QRect(v.viewport()->mapToGlobal(at.topLeft()), QSize(width, v.rowHeight_));
}

int EditorAccessible::offsetAtPoint(const QPoint& point) const {
  EditorView& v = view();
  const QPoint local = v.viewport()->mapFromGlobal(point);
  // A point outside the viewport holds no character.
  if (!v.viewport()->rect().contains(local)) return -1;
  // The view's hit puts a point in a character's right half after it; here it is that character.
  Pos p = v.positionAt(local);
  // x is the point's column in cells. Example: with left_ 10 and a cell width of 8, a point 20
  // pixels past the margin gives 12.5. A hit placed at column 13 then lies right of x, so the unit
  // before it is taken.
  const double x = (local.x() - EditorView::kMargin) / v.cellWidth_ + static_cast<double>(v.left_);
  if (p > 0 && static_cast<double>(v.placeOf(p).col) > x) p = v.doc_.unitStart(p - 1);
  return toInt(v.access_->offsetOf(p));
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
  EditorView& v = view();
  // The anchor and caret are kept so the selection can be restored after the scrolling moves the
  // caret.
  const Range kept{v.anchorPos(), v.caretPos() - v.anchorPos()};
  // Scrolled as the caret is: to the end first, so that the start is in view too.
  for (const int offset : {endIndex, startIndex}) {
    v.selectRange(v.access_->positionOf(offset), v.access_->positionOf(offset));
    v.scrollToCaret();
  }
  // The tool's scrolling leaves the user's selection as it was.
  v.selectRange(kept.start, kept.end());
}

// ---- edits -------------------------------------------------------------------------------------

void EditorAccessible::deleteText(int startOffset, int endOffset) {
  // A deletion is a replacement with empty text.
  replaceText(startOffset, endOffset, QString());
}

void EditorAccessible::insertText(int offset, const QString& text) {
  // An insertion is a replacement of an empty range.
  replaceText(offset, offset, text);
}

void EditorAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  EditorView& v = view();
  // Offsets may come in either order, so they are sorted before they become byte positions.
  const Pos from = v.access_->positionOf(std::min(startOffset, endOffset));
  const Pos to = v.access_->positionOf(std::max(startOffset, endOffset));
  // The tool's UTF-16 text goes through enterText with the Foreign intake form, and the result
  // replaces bytes from to to.
  v.edit(from, to - from, enterText(units(text), cp932::IntakeForm::Foreign, &v),
         TextBuffer::EditKind::Other);
}

}  // namespace trelvo2::app
