// Keeps the editor view and the byte buffer equal. The buffer holds the text; the view shows
// it and takes input, which is stored back in the buffer as the user's own undoable edits.
#pragma once

#include <string_view>

#include "core/text_buffer.h"

namespace trelvo2::app {

class EditorView;

class ViewMirror final : public TextBufferListener, public TextView {
 public:
  ViewMirror(TextBuffer& doc, EditorView& view);
  ~ViewMirror() override;
  ViewMirror(const ViewMirror&) = delete;
  ViewMirror& operator=(const ViewMirror&) = delete;

  // The view's own changes: contentsChange and cursor moves of its document.
  void viewContentsChanged(int position, int removed, int added);
  void viewSelectionChanged();
  // Shows again what the buffer stored where a typed character could not be held.
  void flushCorrection();

  // TextBufferListener
  void textChanged(Pos pos, Pos removed, std::string_view inserted) override;
  void selectionChanged() override;
  void updatesSuspended(bool suspended) override;
  // TextView
  void scrollCaret() override;
  int firstVisibleLine() const override;
  void lineScroll(int lines) override;
  void setFocus() override;

 private:
  struct Change {
    Pos pos;
    Pos removed;
    Pos inserted;
  };

  void reload();
  void apply(const Change& change);
  bool applyLines(const Change& change);
  void replaceLines(int first, int oldLast, Pos start, Pos end);
  void showSelection();
  int viewPos(Pos p) const;
  Pos bytePos(int position) const;

  TextBuffer& doc_;
  EditorView& view_;
  bool writingView_ = false;  // our own edits of the view: its signals are ours
  bool storingViewEdit_ = false;
  bool suspended_ = false;
  bool scrollPending_ = false;
  int pendingCount_ = 0;
  Change pending_{};
  int correctFirst_ = -1;  // lines to show again from the buffer, -1 when none
  int correctLast_ = -1;
};

}  // namespace trelvo2::app
