/*
 * Keeps the window's document state before a command and hands it to the history once the command
 * has changed the revision; undo and redo swap stored states with the window through exchange().
 * keep() and done() pair up around each stroke, and both do nothing while a Nested guard holds
 * depth_ above zero. putBack() writes a kept state back without recording it.
 */
#include "app/window/command_undo.h"

#include "app/window/main_window.h"

namespace trelvo2::app {

DocumentState CommandUndo::capture() const {
  DocumentState state = captureDocument(form_.Document(), form_.session());
  state.caption = form_.windowTitle().toStdString();
  return state;
}

// The title is swapped as well: the window's current caption goes back into the state, so the next
// undo or redo can swap it back again.
std::uint64_t CommandUndo::exchange(DocumentState& state) {
  const QString caption = QString::fromStdString(state.caption);
  exchangeDocument(form_.Document(), form_.session(), state);
  state.caption = form_.windowTitle().toStdString();
  form_.setWindowTitle(caption);
  form_.UpdateFileProperties();
  form_.UpdateCaretPanels();
  return form_.Document().Revision();
}

void CommandUndo::keep() {
  // A capture already held means an outer stroke kept the document first, and its state is the one
  // to keep.
  if (depth_ > 0 || before_) return;
  before_ = capture();
  revisionBefore_ = form_.Document().Revision();
}

void CommandUndo::done() {
  if (depth_ > 0 || !before_) return;
  const TextBuffer& doc = form_.Document();
  // An unchanged revision means the command wrote nothing, so nothing is recorded and the capture
  // is simply dropped.
  if (doc.Revision() != revisionBefore_) {
    history_.commandRan(std::move(*before_), revisionBefore_, doc.Revision(), doc.Modified());
  }
  before_.reset();
}

void CommandUndo::putBack() {
  if (!before_) return;
  DocumentState state = std::move(*before_);
  before_.reset();
  exchange(state);
}

bool CommandUndo::canUndo() const {
  return history_.canUndo(form_.Document().Revision());
}

bool CommandUndo::canRedo() const {
  return history_.canRedo(form_.Document().Revision());
}

void CommandUndo::undo() {
  if (!canUndo()) return;
  history_.undo(form_.Document().Modified(),
                [this](DocumentState& state) { return exchange(state); });
}

void CommandUndo::redo() {
  if (!canRedo()) return;
  history_.redo(form_.Document().Modified(),
                [this](DocumentState& state) { return exchange(state); });
}

}  // namespace trelvo2::app
