// The caret line's copy store: copy the line, insert the stored line above the caret line, or
// duplicate the caret line.
#pragma once

#include "core/session.h"
#include "core/text_buffer.h"

namespace trelvo2::commands {

void copyLine(const TextBuffer& doc, Session& session);  // MlinecopyClick
// Nothing happens while the store is empty: the window offers the command only when it holds
// a line.
void pasteLine(TextBuffer& doc, const Session& session);  // MlinepastClick
void duplicateLine(TextBuffer& doc);                      // MupperlinecopyClick

}  // namespace trelvo2::commands
