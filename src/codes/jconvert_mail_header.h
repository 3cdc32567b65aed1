// Encoded words "=?ISO-2022-JP?B?" ... "?=" of mail headers, decoded in place.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace trelvo2 {

// Each word, found anywhere in the text without regard to the case of its letters, becomes its
// Base64-decoded bytes followed by ESC ( J; the "?=" that ends it is searched from the word's
// own place. A word without its "?=" loses only its 16-character opening.
std::string DecodeMailHeader(std::string_view text);

// Told the bytes of the text read so far and the text's size, now and then and once at the end;
// false asks the decoding to stop.
using DecodeProgress = std::function<bool(std::size_t read, std::size_t total)>;

// The same, telling progress; nothing when progress asked it to stop.
std::optional<std::string> DecodeMailHeader(std::string_view text, const DecodeProgress& progress);

}  // namespace trelvo2
