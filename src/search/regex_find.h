// Finding and replacing one match of a regular expression in the document, for the find and
// replace dialogs with "正規表現(&X)" ticked. Lines end at CR LF and are matched without it, as in
// the regular-expression commands; a match never starts inside a double-byte character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/range.h"
#include "search/regex_search.h"

namespace trelvo2 {

class TextBuffer;
struct FindState;
struct ReplaceState;

// The first match that starts at or after from; an empty one at from itself only with
// emptyAtFrom, so that a search repeated from an empty match moves on.
std::optional<Range> regexMatchAfter(const Regex& regex, std::string_view text, std::size_t from,
                                     bool emptyAtFrom);

// The match that starts last before `before`.
std::optional<Range> regexMatchBefore(const Regex& regex, std::string_view text,
                                      std::size_t before);

// A search step of the find dialog: down, the first match after the selection (an empty one at
// the selection's start is passed over); up, the match that starts last before it. Case and
// width are ignored unless match case is set; whole word is not used.
std::optional<Range> findRegexInDocument(const FindState& state, const TextBuffer& doc);

// The replace dialog's steps: Find Next selects the first match in the text; Replace takes the
// selection only while it is still that match, and puts the replace text in its place with its
// references to the match and its groups resolved, the caret after it.
bool replaceRegexFindNext(TextBuffer& doc, ReplaceState& state);
bool holdsRegexMatch(const TextBuffer& doc, const ReplaceState& state);
void replaceRegexSelection(TextBuffer& doc, const ReplaceState& state);

}  // namespace trelvo2
