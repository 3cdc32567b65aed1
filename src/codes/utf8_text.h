// UTF-8 files into Shift_JIS documents, counting what Shift_JIS cannot hold instead of dropping
// it silently; the way back is core's (sjis_utf8.h).
#pragma once

#include <string_view>

#include "core/sjis_utf8.h"

namespace trelvo2 {

// A byte-order mark at the start is dropped; characters CP932 cannot hold, and bytes that are
// no UTF-8, become "?".
ConvertedText utf8ToSjis(std::string_view utf8);

// True when text is valid UTF-8 and holds at least one character outside ASCII.
bool looksLikeUtf8(std::string_view text);

}  // namespace trelvo2
