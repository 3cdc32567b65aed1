// Deleting or extracting the lines in which a regular expression matches. Lines end at CR LF;
// each is matched without its break. Every line is matched before the document changes, so a
// match stopped as too complex leaves it as it was.
#pragma once

#include <cstddef>

#include "core/text_buffer.h"
#include "search/regex_search.h"

namespace trelvo2::commands {

// As deleteLinesWith: a deleted line takes its break with it, except the last line without one,
// whose break before it stays; the caret ends where the last line went; with no line matched
// the document stays untouched.
void deleteLinesMatching(TextBuffer& doc, const Regex& regex);

// As extractLinesWith: the matched lines, each with a break, become the document (none matched:
// it empties). Returns how many lines were taken.
std::size_t extractLinesMatching(TextBuffer& doc, const Regex& regex);

}  // namespace trelvo2::commands
