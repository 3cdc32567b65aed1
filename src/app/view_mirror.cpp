/*
 * Keeps an EditorView's QTextDocument, which holds UTF-16 units, in step with a TextBuffer, which
 * holds CP932 bytes with CR LF breaks, in both directions. Edits in the view are converted to
 * bytes and stored as the smallest differing replacement. Buffer edits are redrawn as whole lines,
 * or as a full reload. Two guarded flags stop each side's echo: writingView_ while this class
 * writes the view, and storingViewEdit_ while it writes the buffer. Suspension collects buffer
 * writes until it ends, and lines the buffer stored differently from what was typed are redrawn
 * later through a queued call.
 */
#include "app/view_mirror.h"

#include <QMetaObject>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string>

#include "app/editor_view.h"
#include "app/text_intake.h"
#include "app/view_mapping.h"
#include "core/cp932.h"

namespace trelvo2::app {
namespace {

QString toQString(const std::u16string& units) {
  return QString(reinterpret_cast<const QChar*>(units.data()),
                 static_cast<qsizetype>(units.size()));
}

std::u16string toUnits(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                        static_cast<std::size_t>(s.size()));
}

class FlagGuard {
 public:
  // Sets the flag for the guard's scope and restores its previous value, so guards on the same
  // flag can nest.
  explicit FlagGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = old_; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

// Registers as the buffer's listener and view, then fills the view from the buffer.
ViewMirror::ViewMirror(TextBuffer& doc, EditorView& view) : doc_(doc), view_(view) {
  doc_.setListener(this);
  doc_.setView(this);
  reload();
}

ViewMirror::~ViewMirror() {
  doc_.setListener(nullptr);
  doc_.setView(nullptr);
}

// ---- view -> buffer ---------------------------------------------------------------------------

void ViewMirror::viewContentsChanged(int position, int removed, int added) {
  // Changes made by this class's own writes to the view are ignored.
  if (writingView_) return;
  const std::string& text = doc_.Text();
  const Pos start = bytePos(position);
  // The removed byte range is found by walking the removed number of units from the byte position
  // of the edit.
  const Pos end = walkUnits(text, start, removed, doc_.GetTextLen());
  QTextCursor range(view_.document());
  range.setPosition(position);
  // The end is clamped because the document's last character is its closing paragraph separator,
  // which has no text.
  range.setPosition(std::min(position + added, view_.document()->characterCount() - 1),
                    QTextCursor::KeepAnchor);
  const std::string bytes =
      enterText(toUnits(range.selectedText()), cp932::IntakeForm::View, &view_);

  // Qt may report unchanged text around an edit: store only what differs, cut at whole units.
  const std::string_view old(text.data() + start, static_cast<std::size_t>(end - start));
  // The common prefix is trimmed back to a unit boundary: old 82 A0 against new 82 A2 match in 1
  // byte, but the first unit is 2 bytes long, so pre stays 0.
  std::size_t same = 0;
  while (same < old.size() && same < bytes.size() && old[same] == bytes[same]) ++same;
  std::size_t pre = 0;
  while (pre < same) {
    const auto len = static_cast<std::size_t>(unitLength(text, start + static_cast<Pos>(pre)));
    if (pre + len > same) break;
    pre += len;
  }
  std::size_t suf = 0;
  // The suffix may only use bytes left after the prefix on both sides.
  while (suf < old.size() - pre && suf < bytes.size() - pre &&
         old[old.size() - 1 - suf] == bytes[bytes.size() - 1 - suf]) {
    ++suf;
  }
  // The cut in the old bytes must fall on a unit boundary too.
  Pos cut = start + static_cast<Pos>(pre);
  while (cut < end - static_cast<Pos>(suf)) cut += unitLength(text, cut);
  suf = static_cast<std::size_t>(end - cut);
  const Pos at = start + static_cast<Pos>(pre);
  const Pos oldLen = cut - at;
  const std::string_view stored = std::string_view(bytes).substr(pre, bytes.size() - pre - suf);
  // Identical text gives nothing to store, so no edit is recorded.
  if (oldLen > 0 || !stored.empty()) {
    try {
      // Stops textChanged and selectionChanged from writing the stored edit back to the view.
      FlagGuard guard(storingViewEdit_);
      doc_.UserReplace(at, oldLen, stored, TextBuffer::EditKind::Typing);
    } catch (const std::exception& e) {
      // On failure the view is reset to the buffer, dropping the unstored edit, before the error
      // is reported.
      reload();
      view_.reportError(QString::fromUtf8(e.what()));
      return;
    }
  }

  // Show again any line whose units differ from the bytes stored: a character CP932 cannot
  // hold became "?", or bytes next to the edit paired up into a new double-byte character.
  if (view_.document()->blockCount() != lineStartCount(doc_)) {
    reload();
    return;
  }
  const int first = doc_.LineFromChar(at);
  const int last = doc_.LineFromChar(at + static_cast<Pos>(stored.size()));
  for (int line = first; line <= last; ++line) {
    const Pos s = doc_.LineIndex(line);
    const std::u16string shown = toUnits(view_.document()->findBlockByNumber(line).text());
    if (shown != cp932::toView(std::string_view(text).substr(s, lineEnd(doc_, line) - s))) {
      // The range widens when several edits are found before the queued correction runs.
      correctFirst_ = correctFirst_ < 0 ? first : std::min(correctFirst_, first);
      correctLast_ = std::max(correctLast_, last);
      // The rewrite is queued, so it runs after this change notification has returned to the event
      // loop.
      QMetaObject::invokeMethod(
          &view_, [this] { flushCorrection(); }, Qt::QueuedConnection);
      return;
    }
  }
  // No line needs correcting, so the view's caret is copied into the buffer.
  viewSelectionChanged();
}

void ViewMirror::viewSelectionChanged() {
  // While a correction is pending, view positions may not match the buffer's bytes, so the
  // selection is not copied.
  if (writingView_ || suspended_ || correctFirst_ >= 0) return;
  const QTextCursor cursor = view_.textCursor();
  const Pos a = bytePos(cursor.selectionStart());
  const Pos b = bytePos(cursor.selectionEnd());
  // An unchanged selection is not written, which avoids a needless selection notification.
  if (a == doc_.SelStart() && b - a == doc_.SelLength()) return;
  FlagGuard guard(storingViewEdit_);
  doc_.SetSelection(a, b - a);
}

void ViewMirror::flushCorrection() {
  if (correctFirst_ < 0) return;
  const int first = correctFirst_;
  // The buffer may have fewer lines than when the range was recorded.
  const int last = std::min(correctLast_, lineStartCount(doc_) - 1);
  correctFirst_ = correctLast_ = -1;
  // When the line counts differ or the range is empty, a full reload is done instead.
  if (view_.document()->blockCount() != lineStartCount(doc_) || first > last) {
    reload();
  } else {
    replaceLines(first, last, doc_.LineIndex(first), lineEnd(doc_, last));
  }
  // The caret stays after what was stored, on a whole unit.
  doc_.SetSelection(doc_.SelStart(), doc_.SelLength());
  showSelection();
}

// ---- buffer -> view ---------------------------------------------------------------------------

void ViewMirror::textChanged(Pos pos, Pos removed, std::string_view inserted) {
  if (storingViewEdit_) return;  // the view shows it already
  const Change change{pos, removed, static_cast<Pos>(inserted.size())};
  if (suspended_) {
    // Only the last change is kept; the count decides whether it can be applied alone.
    pending_ = change;
    ++pendingCount_;
    return;
  }
  apply(change);
}

void ViewMirror::selectionChanged() {
  // The view is always told of the change, even when it does not redraw the selection.
  if (!storingViewEdit_ && !suspended_) showSelection();
  view_.reportSelectionChange();
}

void ViewMirror::updatesSuspended(bool suspended) {
  suspended_ = suspended;
  if (suspended) {
    // Counting starts again at each suspension.
    pendingCount_ = 0;
    return;
  }
  // One small write is applied where it happened; more than one reloads the view once.
  if (pendingCount_ == 1) {
    apply(pending_);
  } else if (pendingCount_ > 1) {
    reload();
  }
  pendingCount_ = 0;
  showSelection();
  if (scrollPending_) {
    scrollPending_ = false;
    view_.ensureCursorVisible();
  }
}

void ViewMirror::apply(const Change& change) {
  // A write that replaced the whole text is reloaded rather than mapped line by line.
  const bool whole = change.pos == 0 && change.inserted == doc_.GetTextLen();
  if (whole || !applyLines(change)) reload();
}

// Replaces the lines around a change by the buffer's: the bytes before the change and after
// it are the same in the buffer and the view, so the old lines are found by counting breaks.
bool ViewMirror::applyLines(const Change& change) {
  const int first = doc_.LineFromChar(change.pos);
  const Pos changeEnd = change.pos + change.inserted;
  int last = doc_.LineFromChar(changeEnd);
  if (lineEnd(doc_, last) < changeEnd) ++last;  // the change ended between CR and LF
  const int oldLast = last - (lineStartCount(doc_) - view_.document()->blockCount());
  // A line that falls outside the view makes apply() reload instead.
  if (oldLast < first || oldLast >= view_.document()->blockCount()) return false;
  replaceLines(first, oldLast, doc_.LineIndex(first), lineEnd(doc_, last));
  return true;
}

void ViewMirror::replaceLines(int first, int oldLast, Pos start, Pos end) {
  FlagGuard guard(writingView_);
  QTextDocument* document = view_.document();
  const QTextBlock from = document->findBlockByNumber(first);
  const QTextBlock to = document->findBlockByNumber(oldLast);
  QTextCursor cursor(document);
  cursor.setPosition(from.position());
  // The -1 keeps the break after the last old block, so the lines after it stay in place.
  cursor.setPosition(to.position() + to.length() - 1, QTextCursor::KeepAnchor);
  cursor.insertText(
      toQString(cp932::toView(std::string_view(doc_.Text()).substr(start, end - start))));
}

void ViewMirror::reload() {
  FlagGuard guard(writingView_);
  // A reload makes any pending correction unnecessary.
  correctFirst_ = correctLast_ = -1;
  view_.setPlainText(toQString(cp932::toView(doc_.Text())));
}

void ViewMirror::showSelection() {
  FlagGuard guard(writingView_);
  const int a = viewPos(doc_.SelStart());
  const int b = viewPos(doc_.SelStart() + doc_.SelLength());
  QTextCursor cursor = view_.textCursor();
  // The cursor is left alone when it already shows the selection in the same direction.
  if (cursor.anchor() == a && cursor.position() == b) return;
  cursor.setPosition(a);
  cursor.setPosition(b, QTextCursor::KeepAnchor);
  view_.setTextCursor(cursor);
}

int ViewMirror::viewPos(Pos p) const {
  const int line = doc_.LineFromChar(p);
  const Pos start = doc_.LineIndex(line);
  const QTextBlock block = view_.document()->findBlockByNumber(line);
  // A line the view lacks maps to the end of the document.
  if (!block.isValid() || start < 0) return view_.document()->characterCount() - 1;
  const Pos column = countUnits(doc_.Text(), start, std::min(p, lineEnd(doc_, line)));
  // The column is clamped so it stays within the block.
  return block.position() + static_cast<int>(std::min<Pos>(column, block.length() - 1));
}

Pos ViewMirror::bytePos(int position) const {
  const QTextBlock block = view_.document()->findBlock(position);
  const Pos start = block.isValid() ? doc_.LineIndex(block.blockNumber()) : -1;
  // A position beyond the buffer's lines maps to the end of the text.
  if (start < 0) return doc_.GetTextLen();
  return walkUnits(doc_.Text(), start, position - block.position(),
                   lineEnd(doc_, block.blockNumber()));
}

// ---- view operations --------------------------------------------------------------------------

void ViewMirror::scrollCaret() {
  if (suspended_) {
    // The scroll happens when updatesSuspended(false) ends the suspension.
    scrollPending_ = true;
  } else {
    view_.ensureCursorVisible();
  }
}

int ViewMirror::firstVisibleLine() const {
  return view_.firstVisibleLine();
}

void ViewMirror::lineScroll(int lines) {
  QScrollBar* bar = view_.verticalScrollBar();
  // The scroll bar's value counts the same units as lines; setValue clamps it to the bar's range.
  bar->setValue(bar->value() + lines);
}

void ViewMirror::setFocus() {
  view_.setFocus();
}

}  // namespace trelvo2::app
