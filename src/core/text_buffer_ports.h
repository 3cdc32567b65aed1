// What a TextBuffer talks to: whoever mirrors it, the view that scrolls it, the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "core/range.h"

namespace trelvo2 {

// Told of every change, so a view can mirror the bytes.
class TextBufferListener {
 public:
  virtual ~TextBufferListener() = default;
  // Bytes [pos, pos + removed) were replaced by `inserted`, which views the buffer's own bytes
  // [pos, pos + inserted.size()) as they are now.
  virtual void textChanged(Pos pos, Pos removed, std::string_view inserted) = 0;
  // The caret or the selection moved (not reported while Lines.Assign adds its lines).
  virtual void selectionChanged() = 0;
  // The outermost Lines.BeginUpdate / EndUpdate pair: no repaint in between.
  virtual void updatesSuspended(bool suspended) = 0;
};

// The on-screen side of the editor; without one the view operations do nothing.
class TextView {
 public:
  virtual ~TextView() = default;
  virtual void scrollCaret() = 0;
  virtual int firstVisibleLine() const = 0;
  virtual void lineScroll(int lines) = 0;
  virtual void setFocus() = 0;
};

// The system clipboard, holding text as Shift_JIS bytes with CR LF breaks.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string text() const = 0;
  virtual void setText(std::string_view bytes) = 0;
};

}  // namespace trelvo2
