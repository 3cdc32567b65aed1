// HTML to text: tags and comments out, a new line at the tags that end a block, list marks, a
// rule of dashes, PRE lines kept and seven entities decoded; a long work the user may stop.
#pragma once

#include "core/text_buffer.h"

namespace trelvo2::commands {

class ProgressPort;

void htmlToText(TextBuffer& doc, ProgressPort& progress);  // MhtmlClick

// The conversion followed by clean-ups, which run also after a stopped conversion.
void htmlToTextTabsBlanksEmpty(TextBuffer& doc, ProgressPort& progress);  // MhtmlallClick
void htmlToTextTabsEmpty(TextBuffer& doc, ProgressPort& progress);        // htmlTAB1Click
void htmlToTextEmpty(TextBuffer& doc, ProgressPort& progress);            // html1Click

}  // namespace trelvo2::commands
