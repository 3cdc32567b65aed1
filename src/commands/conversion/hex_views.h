// The two hexadecimal views that replace the document, worked in chunks through the progress
// port: a stop keeps what was done and adds the line "中断しました！".
#pragma once

#include "commands/frame/progress.h"
#include "core/session.h"
#include "core/text_buffer.h"
#include "core/text_sink.h"

namespace trelvo2::commands {

// The bytes of the current file, sixteen to a row under a ruler; nothing happens when there
// is no current file or it no longer exists. With an output the dump goes there in pieces and
// the document keeps its text.
void hexDump(TextBuffer& doc, const Session& session, ProgressPort& progress,
             TextSink* output = nullptr);

// Each line of the document followed by the high and the low digits of its bytes.
void hexUnderLines(TextBuffer& doc, ProgressPort& progress);

}  // namespace trelvo2::commands
