// Tests a line against many phrases in one pass over its bytes, instead of one search per
// phrase: a table of the phrases' first two bytes lets most positions be passed over at once.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo2::commands {

class PhraseSet {
 public:
  // Empty phrases match nothing and are left out.
  explicit PhraseSet(const std::vector<std::string>& phrases);

  // True when any phrase occurs in text, at any byte.
  bool anyIn(std::string_view text) const;

 private:
  static std::uint16_t pairAt(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
  }

  std::array<bool, 256> single_{};  // one-byte phrases
  std::bitset<65536> pairs_;        // first two bytes of the longer phrases
  // The longer phrases sorted by their first two bytes; those starting with pair p are
  // longer_[firstOf_[p] .. firstOf_[p + 1]).
  std::vector<std::string> longer_;
  std::vector<std::uint32_t> firstOf_;
};

}  // namespace trelvo2::commands
