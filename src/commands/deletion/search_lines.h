// Deleting or extracting the lines that hold a phrase, and deleting the lines that hold any
// phrase of a list. A line holds a phrase when its bytes occur in it anywhere, on a trail byte
// too; an empty phrase matches no line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_buffer.h"

namespace trelvo2::commands {

// Mdeleteline1Click. As repeated passes of "find the first occurrence from the start, delete
// its line" would: a phrase holding a line break deletes the line where each occurrence begins.
// The caret ends where the last line went; with nothing found the document stays untouched.
void deleteLinesWith(TextBuffer& doc, std::string_view phrase);

// Mpickupline1Click: the found lines, in the order those passes take them, become the document.
// Returns how many lines were taken.
std::size_t extractLinesWith(TextBuffer& doc, std::string_view phrase);

// Mrenzokudeleteline1Click: the lines of the text's split that hold none of the phrases remain.
void deleteLinesWithAny(TextBuffer& doc, const std::vector<std::string>& phrases);

}  // namespace trelvo2::commands
