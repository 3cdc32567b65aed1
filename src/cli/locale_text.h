// Command-line texts arrive in the locale's character set; the document is Shift_JIS.
#pragma once

#include <string>
#include <string_view>

namespace trelvo2::cli {

// Converts an argument from the locale's character set (setlocale must have run) to Shift_JIS:
// under the C locale the bytes pass unchanged. Throws Error naming the first character that
// Shift_JIS cannot hold, or saying that the text is not in the locale's character set.
std::string localeToSjis(std::string_view text);

}  // namespace trelvo2::cli
