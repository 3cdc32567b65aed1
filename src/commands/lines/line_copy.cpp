/*
 * Copies the caret line into the session store, inserts the stored line at the caret line's index,
 * or inserts a copy of the caret line there.
 */
#include "commands/lines/line_copy.h"

namespace trelvo2::commands {
namespace {

// The selection's start decides which line is used.
int caretLine(const TextBuffer& doc) {
  return doc.LineFromChar(doc.SelStart());
}

}  // namespace

void copyLine(const TextBuffer& doc, Session& session) {
  session.CopiedLine = doc.Lines()[caretLine(doc)];
}

void pasteLine(TextBuffer& doc, const Session& session) {
  if (session.CopiedLine.empty()) return;
  doc.Lines().Insert(caretLine(doc), session.CopiedLine);
}

void duplicateLine(TextBuffer& doc) {
  const int line = caretLine(doc);
  doc.Lines().Insert(line, doc.Lines()[line]);
}

}  // namespace trelvo2::commands
