// Replacing every match of a regular expression in the document, line by line.
#pragma once

#include <cstddef>

#include "search/regex_search.h"

namespace trelvo2 {

class TextBuffer;

// Every match in each line (lines end at CR LF and are matched without it) replaced, left to
// right. The whole text is matched before anything is written, so a match stopped as too
// complex leaves the document as it was; it is written once, and only when anything was
// replaced, the caret then standing after the last replacement. Returns the count.
std::size_t replaceRegexInDocument(TextBuffer& doc, const Regex& regex,
                                   const RegexReplacement& replacement);

}  // namespace trelvo2
