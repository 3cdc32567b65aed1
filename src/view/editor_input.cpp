// The editor's input: keys, the mouse, input methods, drag and drop and the pop-up menu. Each
// edit is the buffer's own user edit; characters go through the editor's conversion.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <utility>

#include "core/cp932.h"
#include "core/sjis.h"
#include "view/editor_view.h"
#include "view/qt_clipboard.h"
#include "view/text_intake.h"
#include "view/view_mapping.h"

namespace trelvo2::app {
namespace {

constexpr int kBlinksBeforeRest = 20;  // then the caret stays shown and the editor idles
constexpr Pos kSurrounding = 256;      // bytes either side of the caret told to input methods
constexpr Pos kWordLimit = 4096;       // bytes either side a double-click looks for a word's ends

std::u16string_view units(const QString& s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

QString toQString(const std::u16string& u) {
  return QString(reinterpret_cast<const QChar*>(u.data()), static_cast<qsizetype>(u.size()));
}

// Kinds of characters a word is made of; -1: a character that is a word by itself.
int wordClass(std::string_view unit) {
  const auto b0 = static_cast<unsigned char>(unit[0]);
  if (unit.size() == 1) {
    if (b0 == ' ' || b0 == '\t') return 0;
    if ((b0 >= '0' && b0 <= '9') || (b0 >= 'A' && b0 <= 'Z') || (b0 >= 'a' && b0 <= 'z') ||
        b0 == '_') {
      return 1;
    }
    if (b0 >= 0xA6 && b0 <= 0xDF) return 2;  // half-width katakana
    return -1;
  }
  const int v = b0 << 8 | static_cast<unsigned char>(unit[1]);
  if (v == 0x8140) return 0;                                  // full-width blank
  if (v >= 0x824F && v <= 0x829A) return 3;                   // full-width letters and digits
  if (v >= 0x829F && v <= 0x82F1) return 4;                   // hiragana
  if ((v >= 0x8340 && v <= 0x8396) || v == 0x815B) return 5;  // katakana and the long mark
  if (b0 >= 0x88) return 6;                                   // kanji
  return -1;
}

// The word class of the unit that starts at p.
int wordClassAt(const TextBuffer& doc, Pos p) {
  return wordClass(doc.Bytes(p, doc.unitEnd(p) - p));
}

}  // namespace

// ---- keys --------------------------------------------------------------------------------------

bool EditorView::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    // Keys the editor takes itself come to it before any menu shortcut.
    auto* k = static_cast<QKeyEvent*>(e);
    const bool plain = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if ((plain && !k->text().isEmpty()) || k->matches(QKeySequence::Undo) ||
        k->matches(QKeySequence::Cut) || k->matches(QKeySequence::Copy) ||
        k->matches(QKeySequence::Paste) || k->matches(QKeySequence::SelectAll)) {
      e->accept();
      return true;
    }
  }
  if (e->type() == QEvent::KeyPress) {
    // The Tab key types a TAB instead of moving the focus.
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      keyPressEvent(k);
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

void EditorView::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && hasMatchShading()) {
    clearMatchShading();
    e->accept();
  } else if (clipboardKey(e) || moveKey(e) || editKey(e)) {
    e->accept();
    restartBlink();
  } else {
    QAbstractScrollArea::keyPressEvent(e);
  }
  emit keyPressed();
}

// Undo, cut, copy and paste keys act on the buffer, which converts the clipboard text.
bool EditorView::clipboardKey(QKeyEvent* e) {
  if (e->matches(QKeySequence::Undo)) {
    doc_.Undo();
  } else if (e->matches(QKeySequence::Cut)) {
    doc_.CutToClipboard();
  } else if (e->matches(QKeySequence::Copy)) {
    doc_.CopyToClipboard();
  } else if (e->matches(QKeySequence::Paste)) {
    if (QtClipboard::holdsText()) doc_.PasteFromClipboard();
  } else if (e->matches(QKeySequence::Redo) ||
             e->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Y)) {
    doc_.Redo();
  } else if (e->matches(QKeySequence::SelectAll)) {
    doc_.SelectAll();
  } else {
    return false;
  }
  scrollToCaret();
  return true;
}

// Each motion key, with or without Shift, moves the caret by its own rule.
bool EditorView::moveKey(QKeyEvent* e) {
  using K = QKeySequence;
  struct Motion {
    K::StandardKey move;
    K::StandardKey select;
    void (EditorView::*go)(bool extend);
  };
  static const Motion kMotions[] = {
      {K::MoveToNextChar, K::SelectNextChar, &EditorView::moveNextChar},
      {K::MoveToPreviousChar, K::SelectPreviousChar, &EditorView::movePreviousChar},
      {K::MoveToNextWord, K::SelectNextWord, &EditorView::moveNextWord},
      {K::MoveToPreviousWord, K::SelectPreviousWord, &EditorView::movePreviousWord},
      {K::MoveToNextLine, K::SelectNextLine, &EditorView::moveNextRow},
      {K::MoveToPreviousLine, K::SelectPreviousLine, &EditorView::movePreviousRow},
      {K::MoveToNextPage, K::SelectNextPage, &EditorView::moveNextPage},
      {K::MoveToPreviousPage, K::SelectPreviousPage, &EditorView::movePreviousPage},
      {K::MoveToStartOfLine, K::SelectStartOfLine, &EditorView::moveRowStart},
      {K::MoveToEndOfLine, K::SelectEndOfLine, &EditorView::moveRowEnd},
      {K::MoveToStartOfDocument, K::SelectStartOfDocument, &EditorView::moveDocumentStart},
      {K::MoveToEndOfDocument, K::SelectEndOfDocument, &EditorView::moveDocumentEnd},
  };
  for (const Motion& motion : kMotions) {
    if (e->matches(motion.move) || e->matches(motion.select)) {
      (this->*motion.go)(e->modifiers() & Qt::ShiftModifier);
      return true;
    }
  }
  return false;
}

// Without Shift, a selection collapses to its end before the caret moves on.
void EditorView::moveNextChar(bool extend) {
  const Range sel = doc_.Selection();
  if (!extend && sel.length > 0) {
    moveCaret(sel.end(), false);
  } else {
    moveCaret(doc_.unitEnd(caretPos()), extend);
  }
}

void EditorView::movePreviousChar(bool extend) {
  const Range sel = doc_.Selection();
  const Pos p = caretPos();
  if (!extend && sel.length > 0) {
    moveCaret(sel.start, false);
  } else {
    moveCaret(p > 0 ? doc_.unitStart(p - 1) : 0, extend);
  }
}

// To the start of the next word: over the rest of this one, a line break or blanks.
void EditorView::moveNextWord(bool extend) {
  const Pos len = doc_.GetTextLen();
  const Pos p = caretPos();
  Pos q = wordAt(p).end();
  if (q <= p && p < len) q = doc_.unitEnd(p);
  if (q < len && wordClassAt(doc_, q) == 0) q = wordAt(q).end();
  moveCaret(q, extend);
}

void EditorView::movePreviousWord(bool extend) {
  const Pos len = doc_.GetTextLen();
  const Pos p = caretPos();
  Pos q = p > 0 ? doc_.unitStart(p - 1) : 0;
  if (q < len && q < lineEnd(doc_, doc_.LineFromChar(q))) {
    Range word = wordAt(q);
    if (wordClassAt(doc_, word.start) == 0 && word.start > doc_.LineIndex(doc_.LineFromChar(q))) {
      word = wordAt(doc_.unitStart(word.start - 1));
    }
    q = word.start;
  }
  moveCaret(q, extend);
}

void EditorView::moveNextRow(bool extend) {
  moveRows(extend, true, false);
}

void EditorView::movePreviousRow(bool extend) {
  moveRows(extend, false, false);
}

void EditorView::moveNextPage(bool extend) {
  moveRows(extend, true, true);
}

void EditorView::movePreviousPage(bool extend) {
  moveRows(extend, false, true);
}

// One display row, or a page of them with the view, towards the goal column, which stays for
// the next vertical move; past the first or last row, to the start or end of the text.
void EditorView::moveRows(bool extend, bool down, bool page) {
  const Place at = placeOf(caretPos());
  const Cells goal = goalCol_ >= 0 ? goalCol_ : at.col;
  RowPos r = at.at;
  const int steps = page ? visibleRows() : 1;
  int moved = 0;
  for (; moved < steps; ++moved) {
    const auto next = down ? nextRow(r) : previousRow(r);
    if (!next) break;
    r = *next;
  }
  Pos target = down ? doc_.GetTextLen() : 0;
  if (moved > 0) {
    target = doc_.LineIndex(r.line) +
             layout(r.line).hit(lineText(r.line), settings_, r.row, static_cast<double>(goal));
  }
  if (page) scrollRows(down ? moved : -moved);
  moveCaret(target, extend, true);
  goalCol_ = goal;
}

void EditorView::moveRowStart(bool extend) {
  const Place at = placeOf(caretPos());
  const std::string_view line = lineText(at.at.line);
  moveCaret(
      doc_.LineIndex(at.at.line) + layout(at.at.line).rowStart(line, settings_, at.at.row)->byte,
      extend);
}

// The end of a wrapped row is the start of the next row of its line.
void EditorView::moveRowEnd(bool extend) {
  const Place at = placeOf(caretPos());
  const std::string_view line = lineText(at.at.line);
  const Pos start = doc_.LineIndex(at.at.line);
  Pos target = start + static_cast<Pos>(line.size());
  if (const auto next = nextRow(at.at); wrap_ && next && next->line == at.at.line) {
    target = start + layout(at.at.line).rowStart(line, settings_, next->row)->byte;
  }
  moveCaret(target, extend);
}

void EditorView::moveDocumentStart(bool extend) {
  moveCaret(0, extend);
}

void EditorView::moveDocumentEnd(bool extend) {
  moveCaret(doc_.GetTextLen(), extend);
}

bool EditorView::editKey(QKeyEvent* e) {
  const Range sel = doc_.Selection();
  const Pos p = sel.start;
  const Qt::KeyboardModifiers mods = e->modifiers();
  if (e->key() == Qt::Key_Backspace && !(mods & ~Qt::ShiftModifier)) {
    if (sel.length == 0 && p > 0) {
      const Pos q = doc_.unitStart(p - 1);
      edit(q, p - q, {}, TextBuffer::EditKind::Typing);
    } else {
      replaceSelection({}, TextBuffer::EditKind::Typing);
    }
  } else if (e->matches(QKeySequence::Delete)) {
    if (sel.length == 0 && p < doc_.GetTextLen()) {
      edit(p, doc_.unitEnd(p) - p, {}, TextBuffer::EditKind::Typing);
    } else {
      replaceSelection({}, TextBuffer::EditKind::Typing);
    }
  } else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
             !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
    replaceSelection(cp932::fromView(u"\n"), TextBuffer::EditKind::Typing);
  } else if (e->key() == Qt::Key_Tab && !(mods & ~Qt::KeypadModifier)) {
    replaceSelection("\t", TextBuffer::EditKind::Typing);
  } else {
    // A key with Ctrl or Alt is a command, never text: Alt and a letter that no menu claims
    // must not type the letter over the selection.
    const QString typed = e->text();
    const bool command = mods & (Qt::ControlModifier | Qt::AltModifier);
    if (typed.isEmpty() || command || !typed.front().isPrint()) return false;
    replaceSelection(enterText(units(typed), cp932::IntakeForm::Foreign, this),
                     TextBuffer::EditKind::Typing);
  }
  return true;
}

// ---- caret, selection and edits ----------------------------------------------------------------

void EditorView::moveCaret(Pos p, bool extend, bool keepGoal) {
  if (!keepGoal) goalCol_ = -1;
  selectRange(extend ? anchorPos() : p, p);
  scrollToCaret();
}

void EditorView::selectRange(Pos anchor, Pos caret) {
  anchor_ = doc_.unitStart(anchor);
  caret_ = doc_.unitStart(caret);
  ownSelection_ = true;
  doc_.SetSelection(std::min(anchor_, caret_), std::abs(caret_ - anchor_));
  ownSelection_ = false;
}

void EditorView::edit(Pos pos, Pos length, std::string_view bytes, TextBuffer::EditKind kind) {
  try {
    doc_.UserReplace(pos, length, bytes, kind);
  } catch (const std::exception& ex) {
    emit errorOccurred(QString::fromUtf8(ex.what()));
  }
  scrollToCaret();
}

void EditorView::replaceSelection(std::string_view bytes, TextBuffer::EditKind kind) {
  const Range sel = doc_.Selection();
  if (sel.length == 0 && bytes.empty()) return;
  edit(sel.start, sel.length, bytes, kind);
}

// The run of characters of one kind around p, within its line and a few kilobytes.
Range EditorView::wordAt(Pos p) {
  const int line = doc_.LineFromChar(p);
  const Pos start = doc_.LineIndex(line);
  const Pos end = lineEnd(doc_, line);
  if (start == end) return Range{start, 0};
  p = doc_.unitStart(std::min(p, end - 1));
  const int kind = wordClassAt(doc_, p);
  Pos to = doc_.unitEnd(p);
  Pos from = p;
  if (kind >= 0) {
    while (to < end && to - p < kWordLimit && wordClassAt(doc_, to) == kind) to = doc_.unitEnd(to);
    while (from > start && p - from < kWordLimit) {
      const Pos before = doc_.unitStart(from - 1);
      if (wordClassAt(doc_, before) != kind) break;
      from = before;
    }
  }
  return Range{from, to - from};
}

// ---- caret blinking and focus ------------------------------------------------------------------

void EditorView::restartBlink() {
  caretShown_ = true;
  blinks_ = 0;
  const int period = QApplication::cursorFlashTime() / 2;
  if (hasFocus() && period > 0) {
    blink_.start(period, this);
  } else {
    blink_.stop();
  }
}

void EditorView::timerEvent(QTimerEvent* e) {
  if (e->timerId() != blink_.timerId()) {
    QAbstractScrollArea::timerEvent(e);
    return;
  }
  caretShown_ = !caretShown_;
  if (++blinks_ >= kBlinksBeforeRest && caretShown_) blink_.stop();
  const QRect at = caretRect();
  viewport()->update(preedit_.isEmpty() ? at : viewport()->rect());
}

void EditorView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  restartBlink();
  viewport()->update();
}

void EditorView::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  blink_.stop();
  viewport()->update();
}

// ---- mouse -------------------------------------------------------------------------------------

void EditorView::mousePressEvent(QMouseEvent* e) {
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->commit();
  if (e->button() == Qt::LeftButton && isTripleClick(e)) {
    selectLine(positionAt(e->position().toPoint()));
  } else if (e->button() == Qt::LeftButton) {
    const Pos p = positionAt(e->position().toPoint());
    const Range sel = doc_.Selection();
    const bool extend = e->modifiers() & Qt::ShiftModifier;
    if (!extend && sel.length > 0 && p >= sel.start && p < sel.end()) {
      dragFrom_ = e->position().toPoint();  // a drag of the selection, or a click in it
    } else {
      moveCaret(p, extend);
      selecting_ = true;
      wordSelecting_ = false;
    }
  }
  emit mousePressed();
}

void EditorView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    dragFrom_.reset();
    wordAnchor_ = wordAt(positionAt(e->position().toPoint()));
    selectRange(wordAnchor_.start, wordAnchor_.end());
    scrollToCaret();
    selecting_ = wordSelecting_ = true;
    doubleClickAt_ = e->position().toPoint();
    doubleClickTime_ = e->timestamp();
  }
  emit mousePressed();
}

bool EditorView::isTripleClick(const QMouseEvent* e) {
  const std::optional<QPoint> at = std::exchange(doubleClickAt_, std::nullopt);
  return at &&
         e->timestamp() - doubleClickTime_ <=
             static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
         (e->position().toPoint() - *at).manhattanLength() <= QApplication::startDragDistance();
}

// The whole line between line breaks, its break included: a line cut or copied this way
// comes out whole.
void EditorView::selectLine(Pos p) {
  const int line = doc_.LineFromChar(p);
  const Pos next = doc_.LineIndex(line + 1);
  dragFrom_.reset();
  selecting_ = wordSelecting_ = false;
  selectRange(doc_.LineIndex(line), next >= 0 ? next : doc_.GetTextLen());
  scrollToCaret();
}

void EditorView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (dragFrom_ && (e->buttons() & Qt::LeftButton) &&
      (at - *dragFrom_).manhattanLength() >= QApplication::startDragDistance()) {
    dragFrom_.reset();
    startDrag();
    return;
  }
  if (!selecting_ || !(e->buttons() & Qt::LeftButton)) return;
  const Pos p = positionAt(at);
  if (wordSelecting_) {
    const Range word = wordAt(p);
    if (p < wordAnchor_.start) {
      selectRange(wordAnchor_.end(), word.start);
    } else {
      selectRange(wordAnchor_.start, std::max(word.end(), wordAnchor_.end()));
    }
  } else {
    selectRange(anchorPos(), p);
  }
  scrollToCaret();
}

void EditorView::mouseReleaseEvent(QMouseEvent* e) {
  if (dragFrom_) moveCaret(positionAt(e->position().toPoint()), false);
  dragFrom_.reset();
  selecting_ = wordSelecting_ = false;
}

void EditorView::contextMenuEvent(QContextMenuEvent* e) {
  if (popup_) popup_->exec(e->globalPos());
}

// ---- drag and drop -----------------------------------------------------------------------------

void EditorView::startDrag() {
  const Range dragged = doc_.Selection();
  QString shown = toQString(cp932::decode(doc_.SelText()));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  auto* data = new QMimeData;
  data->setText(shown);
  const std::string bytes = doc_.SelText();
  data->setData(QtClipboard::kBytesType,
                QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  movedHere_ = false;
  const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  // Moved to another program: the text leaves this document.
  if (done == Qt::MoveAction && !movedHere_ && doc_.Selection() == dragged) {
    replaceSelection({}, TextBuffer::EditKind::Paste);
  }
}

// Dropped text comes in as pasted text does: the exact bytes of a drag from the program itself,
// otherwise the text encoded with CR LF breaks.
std::string EditorView::droppedBytes(const QMimeData* data) {
  if (data->hasFormat(QtClipboard::kBytesType)) {
    const QByteArray bytes = data->data(QtClipboard::kBytesType);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  return enterText(units(data->text()), cp932::IntakeForm::Foreign, this);
}

// Dropped files are the window's to open; only text is taken here.
void EditorView::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls() || !e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
}

void EditorView::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasUrls() || !e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  dropAt_ = doc_.unitStart(positionAt(e->position().toPoint()));
  if (e->source() == this && !(e->modifiers() & Qt::ControlModifier)) {
    e->setDropAction(Qt::MoveAction);
    e->accept();
  } else {
    e->acceptProposedAction();
  }
  viewport()->update();
}

void EditorView::dragLeaveEvent(QDragLeaveEvent*) {
  dropAt_.reset();
  viewport()->update();
}

void EditorView::dropEvent(QDropEvent* e) {
  dropAt_.reset();
  viewport()->update();
  if (e->mimeData()->hasUrls() || !e->mimeData()->hasText()) {
    e->ignore();
    return;
  }
  const Pos at = doc_.unitStart(positionAt(e->position().toPoint()));
  const std::string bytes = droppedBytes(e->mimeData());
  const Range from = doc_.Selection();
  const bool move = e->source() == this && e->dropAction() == Qt::MoveAction;
  if (move) {
    movedHere_ = true;
    if (at >= from.start && at <= from.end()) {
      e->acceptProposedAction();
      return;  // onto itself
    }
    // The later stretch first, so that the earlier position still holds.
    if (at > from.end()) {
      edit(at, 0, bytes, TextBuffer::EditKind::Paste);
      edit(from.start, from.length, {}, TextBuffer::EditKind::Paste);
    } else {
      edit(from.start, from.length, {}, TextBuffer::EditKind::Paste);
      edit(at, 0, bytes, TextBuffer::EditKind::Paste);
    }
  } else {
    edit(at, 0, bytes, TextBuffer::EditKind::Paste);
  }
  e->acceptProposedAction();
  setFocus();
}

// ---- input methods -----------------------------------------------------------------------------

void EditorView::inputMethodEvent(QInputMethodEvent* e) {
  if (!e->commitString().isEmpty() || e->replacementLength() > 0) {
    Range target = doc_.Selection();
    if (target.length == 0 && (e->replacementStart() != 0 || e->replacementLength() > 0)) {
      // The range is in units around the caret, within its line.
      const int line = doc_.LineFromChar(target.start);
      const Pos start = doc_.LineIndex(line);
      const Pos end = lineEnd(doc_, line);
      Pos from = target.start;
      for (int n = e->replacementStart(); n < 0 && from > start; ++n) {
        from = doc_.unitStart(from - 1);
      }
      const std::string_view text = lineText(line);  // positions from here on count from start
      from = walkUnits(text, from - start, std::max(e->replacementStart(), 0), end - start);
      target =
          Range{start + from, walkUnits(text, from, e->replacementLength(), end - start) - from};
    }
    edit(target.start, target.length,
         enterText(units(e->commitString()), cp932::IntakeForm::Foreign, this),
         TextBuffer::EditKind::Typing);
  }
  const bool starting = preedit_.isEmpty();
  preedit_ = e->preeditString();
  preeditCursor_ = static_cast<int>(preedit_.size());
  preeditCursorShown_ = true;
  preeditFormats_.clear();
  for (const QInputMethodEvent::Attribute& a : e->attributes()) {
    if (a.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = a.start;
      preeditCursorShown_ = a.length != 0;  // a converting input method hides it
    } else if (a.type == QInputMethodEvent::TextFormat && a.value.canConvert<QTextFormat>()) {
      const QTextCharFormat format = a.value.value<QTextFormat>().toCharFormat();
      if (format.isValid() && a.length > 0) preeditFormats_.append({a.start, a.length, format});
    }
  }
  // The composing text starts at the caret, which must be in view for it.
  if (starting && !preedit_.isEmpty() && !caretRect().isValid()) scrollToCaret();
  restartBlink();
  viewport()->update();
  e->accept();
}

QVariant EditorView::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto& self = const_cast<EditorView&>(*this);  // layouts found on the way are kept
  const Pos p = caretPos();
  switch (query) {
    case Qt::ImEnabled:
      return true;
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImFont:
      return font();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
      const QRect at = preedit_.isEmpty() ? self.caretRect() : self.preeditCaretRect();
      return QRectF(at.translated(viewport()->pos()));
    }
    case Qt::ImSurroundingText:
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
      // A stretch of the caret's line around it: a line may be megabytes long.
      const int line = doc_.LineFromChar(p);
      const Pos from = doc_.unitStart(std::max(doc_.LineIndex(line), p - kSurrounding));
      const Pos end = lineEnd(doc_, line);
      const Pos to = p + kSurrounding >= end ? end : doc_.unitStart(p + kSurrounding);
      const std::string_view around = doc_.Bytes(from, to - from);
      if (query == Qt::ImSurroundingText) return toQString(cp932::decode(around));
      const Pos at = query == Qt::ImCursorPosition ? p : std::clamp(anchorPos(), from, to);
      return static_cast<int>(countUnits(around, 0, at - from));
    }
    case Qt::ImCurrentSelection:
      return doc_.SelLength() > kSurrounding ? QString() : toQString(cp932::decode(doc_.SelText()));
    default:
      return QAbstractScrollArea::inputMethodQuery(query);
  }
}

}  // namespace trelvo2::app
