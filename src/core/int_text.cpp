/*
 * Parses a whole text as a 32-bit int, with parseInt at the core and strToInt and strToIntDef as
 * its throwing and defaulting forms. Leading blanks are skipped, but any trailing byte, even a
 * blank, makes the text invalid.
 */
#include "core/int_text.h"

#include <cstdint>

#include "core/cp932.h"
#include "core/error.h"

namespace trelvo2 {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The sign comes before any hex prefix, so "-$10" gives -16.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A text of only blanks, a sign or a prefix, such as "0x", is no number.
  if (i == text.size()) return std::nullopt;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int d =
        base == 16 ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (d < 0) return std::nullopt;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    // The check runs after every digit, so the 64-bit value never overflows, and anything past 32
    // bits fails.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  if (base == 16) {
    // Hexadecimal fills all 32 bits, so $FFFFFFFF is -1.
    const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    // A sign negates the reinterpreted bits, so "-$FFFFFFFF" gives 1.
    return negative ? static_cast<int>(-static_cast<std::int64_t>(bits)) : bits;
  }
  const std::int64_t signedValue =
      negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  // Decimal values must stay in int range: "-2147483648" is accepted and "2147483648" is not.
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return std::nullopt;
  return static_cast<int>(signedValue);
}

int strToInt(std::string_view text) {
  if (auto value = parseInt(text)) return *value;
  throw Error("'" + cp932::toUtf8(text) + "' は整数ではありません");
}

int strToIntDef(std::string_view text, int def) {
  return parseInt(text).value_or(def);
}

}  // namespace trelvo2
