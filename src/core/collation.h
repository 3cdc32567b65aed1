// The locale-aware order of lines with case ignored and nothing else: the lines are case-folded,
// then compared by an ICU collator of identical strength through sort keys. Folding takes case
// away on both sides; every other difference counts and orders. In the Japanese collation
// hiragana come before katakana (a quaternary difference), and the two widths of a character are
// ordered by the identical level, in code point order, since the tailoring weighs them alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct UCollator;

namespace trelvo2 {

class Collation {
 public:
  // localeId: an ICU locale such as "ja" or "en_US".
  explicit Collation(const std::string& localeId);
  ~Collation();
  Collation(const Collation&) = delete;
  Collation& operator=(const Collation&) = delete;

  // Callable from several threads at once.
  // The first bytes of the sort key of s, at most out.size(); fewer once the key has ended.
  // Prefixes compare as the whole keys do wherever they differ.
  std::size_t keyPrefix(std::u16string_view s, std::span<std::uint8_t> out) const;
  // The whole sort key of s: keys compare bytewise as their strings collate.
  std::string key(std::u16string_view s) const;

 private:
  UCollator* collator_;
};

// The collation locale of the user: LC_ALL, else LC_COLLATE, else LANG, without its encoding
// and modifier ("en_US.UTF-8" gives "en_US"); Japanese when none is set or it is C or POSIX.
std::string userCollationLocale();

}  // namespace trelvo2
