#include "app/editor_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>

#include "app/qt_clipboard.h"
#include "app/view_mirror.h"

namespace trelvo2::app {

EditorView::EditorView(TextBuffer& doc, QWidget* parent) : QPlainTextEdit(parent), doc_(doc) {
  setObjectName(QStringLiteral("RichEdit1"));
  // Undo belongs to the buffer; the view keeps no history of its own.
  setUndoRedoEnabled(false);
  setLineWrapMode(NoWrap);
  setTabChangesFocus(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mirror_ = std::make_unique<ViewMirror>(doc_, *this);
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int removed, int added) {
            mirror_->viewContentsChanged(position, removed, added);
          });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this,
          [this] { mirror_->viewSelectionChanged(); });
  connect(this, &QPlainTextEdit::selectionChanged, this,
          [this] { mirror_->viewSelectionChanged(); });
}

EditorView::~EditorView() {
  // The mirror goes first: nothing of the dying document may reach it.
  document()->disconnect(this);
  disconnect(this);
}

// A typed character that the buffer stored differently is shown as stored once the event
// that typed it is done.
bool EditorView::event(QEvent* e) {
  const bool handled = QPlainTextEdit::event(e);
  mirror_->flushCorrection();
  return handled;
}

bool EditorView::viewportEvent(QEvent* e) {
  const bool handled = QPlainTextEdit::viewportEvent(e);
  mirror_->flushCorrection();
  return handled;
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
  } else {
    return false;
  }
  return true;
}

void EditorView::keyPressEvent(QKeyEvent* e) {
  if (clipboardKey(e)) {
    e->accept();
  } else {
    QPlainTextEdit::keyPressEvent(e);
  }
  emit keyPressed();
}

void EditorView::mousePressEvent(QMouseEvent* e) {
  QPlainTextEdit::mousePressEvent(e);
  emit mousePressed();
}

// Dropped files are opened by the window, not pasted as their names.
bool EditorView::canInsertFromMimeData(const QMimeData* source) const {
  return !source->hasUrls() && QPlainTextEdit::canInsertFromMimeData(source);
}

void EditorView::contextMenuEvent(QContextMenuEvent* e) {
  if (popup_) popup_->exec(e->globalPos());
}

}  // namespace trelvo2::app
