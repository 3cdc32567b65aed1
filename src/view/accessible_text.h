// The editor's text as accessibility tools see it: character offsets of byte positions, text of
// offset ranges, and the events that tell them of caret, selection and text changes. Events are
// worked out only while an accessibility tool listens: offsets cost counting.
#pragma once

#include <QString>
#include <string_view>

#include "core/text_buffer.h"
#include "view/char_offsets.h"

class QAccessibleEvent;
class QObject;

namespace trelvo2::app {

class AccessibleText {
 public:
  AccessibleText(QObject* view, const TextBuffer& doc, CharOffsets::LineText lineText,
                 CharOffsets::LineCount lineCount);

  Pos offsetOf(Pos position);
  Pos positionOf(Pos offset);
  Pos count() { return offsets_.count(); }
  // The text of characters [from, to), a CR LF as "\n".
  QString text(Pos from, Pos to);
  // The line that holds character `offset`, as character offsets, its break included.
  Range lineAround(Pos offset);

  // From the view: bytes [pos, pos + inserted) replaced others; lines [first, last] of the new
  // text hold them, and the document has lineDelta lines more than before.
  void textWritten(Pos pos, Pos inserted, Pos removed, int first, int last, int lineDelta);
  void selectionMoved(Pos anchor, Pos caret);

  // Events go to Qt's accessibility, which takes them only while a platform tool listens; a
  // sink set here takes them instead, always (a test tool's).
  using EventSink = void (*)(QAccessibleEvent*);
  static void setEventSink(EventSink sink);

 private:
  QObject* view_;
  const TextBuffer& doc_;
  CharOffsets::LineText lineText_;
  CharOffsets offsets_;
  // What the tools were told last, so that only changes are told.
  Pos toldCaret_ = -1;
  Range toldSelection_;
};

}  // namespace trelvo2::app
