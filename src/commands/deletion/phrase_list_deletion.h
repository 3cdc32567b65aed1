// Deleting every phrase of a list from the whole document.
#pragma once

#include <string>
#include <vector>

#include "core/text_buffer.h"

namespace trelvo2::commands {

// Mrenzoku1Click: one pass per phrase, in list order, each on the text the phrases before it
// left; occurrences count where a character begins. Written back whole even when nothing went.
void deletePhrases(TextBuffer& doc, const std::vector<std::string>& phrases);

}  // namespace trelvo2::commands
