// Line breaks before or after every occurrence of a text, case ignored.
#pragma once

#include <string_view>

#include "core/text_buffer.h"

namespace trelvo2::commands {

enum class BreakSide { Before, After };

// Occurrences are found left to right, never overlapping, only where a character begins, with
// one-byte and full-width letters of either case alike; each becomes text itself (in the case
// typed) with a CR LF on the given side. An empty text finds nothing.
void breakAroundText(TextBuffer& doc, std::string_view text, BreakSide side);  // N17Click, N16Click

}  // namespace trelvo2::commands
