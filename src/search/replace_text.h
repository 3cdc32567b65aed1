// Replacing in the document: the replace dialog's steps (Find Next from the start of the text,
// Replace of the found occurrence, Replace All with whole-word and case options) and the
// one-stroke replacement of every occurrence at character starts.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/phrase.h"
#include "core/range.h"

namespace trelvo2 {

class TextBuffer;
struct ReplaceState;

// With the regular expression option, the dialog's steps below are those of regex_find.h.

// Find Next of the replace dialog: the first occurrence in the whole text, case-sensitive, at
// any byte (also inside a double-byte character); an empty find text finds nothing.
std::optional<Range> findFirstBytes(std::string_view text, std::string_view find);

// Selects that occurrence and sets `ReplaceFound` to whether there was one.
bool replaceFindNext(TextBuffer& doc, ReplaceState& state);

// Whether the selection still holds the occurrence Find Next selected: `ReplaceFound` is set
// and the selected bytes are the find text, so a caret moved since then is never replaced.
bool holdsFoundOccurrence(const TextBuffer& doc, const ReplaceState& state);

// The Replace button's own step: the selection becomes the replace text, the caret after it.
void replaceSelection(TextBuffer& doc, const ReplaceState& state);

// Replace All of the replace dialog on the document: every occurrence of find that begins a
// character, left to right, never overlapping; with wholeWord only those with a word break (or
// an end of the text) on both sides. The replacement is inserted unchanged whatever the case
// mode. The text is written once when anything was replaced, the caret then stands after the
// last replacement. Returns the count.
std::size_t replaceAllInDocument(TextBuffer& doc, std::string_view find,
                                 std::string_view replacement, bool wholeWord, CaseMode mode);

// The one-stroke replacement: every occurrence at character starts, case-sensitive, written
// back as a whole text, also when there is none (an empty find finds none). Returns the count.
std::size_t replaceEveryInDocument(TextBuffer& doc, std::string_view find,
                                   std::string_view replacement);

}  // namespace trelvo2
