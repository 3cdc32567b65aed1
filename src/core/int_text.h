// Reading typed numbers: blanks, an optional sign, then decimal digits or hexadecimal digits
// after "$", "x" or "0x"; nothing may follow.
#pragma once

#include <optional>
#include <string_view>

namespace trelvo2 {

std::optional<int> parseInt(std::string_view text);
// Throws Error "'<text>' は整数ではありません".
int strToInt(std::string_view text);
int strToIntDef(std::string_view text, int def);

}  // namespace trelvo2
