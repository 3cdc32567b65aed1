// Encoded words "=?ISO-2022-JP?B?" ... "?=" of mail headers, decoded in place.
#pragma once

#include <string>
#include <string_view>

namespace trelvo2 {

// Each word, found anywhere in the text without regard to the case of its letters, becomes its
// Base64-decoded bytes followed by ESC ( J; the "?=" that ends it is searched from the word's
// own place. A word without its "?=" loses only its 16-character opening.
std::string DecodeMailHeader(std::string_view text);

}  // namespace trelvo2
