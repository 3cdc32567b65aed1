// Finding a text in the document byte by byte, forward or backward from the selection, as a
// whole word or anywhere, with case ignored or kept; there is no wrap-around.
#pragma once

#include <optional>
#include <string_view>

#include "core/range.h"

namespace trelvo2 {

class TextBuffer;
struct FindState;

// Letters, digits and lead bytes make words; every other byte value ends one. Judged per byte.
constexpr bool isWordBreakByte(unsigned char b) {
  const bool digit = b >= 0x30 && b <= 0x39;
  const bool letter = (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A);
  const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return !(digit || letter || lead);
}

// `SearchInText`: the first match of the find text after the selection (down) or starting
// before it (up). A match may start at any byte and run into the selection when searching up;
// with case ignored both texts are compared as upper-cased (the word rule too judges the
// upper-cased bytes); an empty find text finds nothing.
std::optional<Range> SearchInText(const FindState& state, std::string_view text, Range selection);

// One search step on the document with the find state: the match, or nothing. With the regular
// expression option, the step of regex_find.h.
std::optional<Range> findInDocument(const FindState& state, const TextBuffer& doc);

}  // namespace trelvo2
