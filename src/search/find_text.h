// Finding a text in the document byte by byte, forward or backward from the selection, as a
// whole word or anywhere, with case ignored or kept; there is no wrap-around.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

struct FindOptions {
  bool down = true;
  bool wholeWord = false;
};

// The first match of find in text after the selection (down) or starting before it (up), as
// `SearchInText` finds it; text and find must already be upper-cased when case is ignored. A
// match may start at any byte and run into the selection when searching up; an empty find
// text finds nothing.
std::optional<Range> searchBytes(std::string_view find, std::string_view text,
                                 const FindOptions& options, Range selection);

// `SearchInText`: searchBytes with the find state's options, upper-casing both texts unless
// case is matched.
std::optional<Range> SearchInText(const FindState& state, std::string_view text, Range selection);

// The document's text upper-cased, made once and kept while the document is unchanged, so that
// repeated searches with case ignored do not upper-case the whole text each time.
class UpperCasedText {
 public:
  std::string_view of(const TextBuffer& doc);

 private:
  const TextBuffer* doc_ = nullptr;
  std::uint64_t revision_ = 0;
  std::string upper_;
};

// One search step on the document with the find state: the match, or nothing.
std::optional<Range> findInDocument(const FindState& state, const TextBuffer& doc,
                                    UpperCasedText& cache);

}  // namespace trelvo2
