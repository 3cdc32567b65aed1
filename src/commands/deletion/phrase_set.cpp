#include "commands/deletion/phrase_set.h"

#include <algorithm>
#include <cstring>

namespace trelvo2::commands {

PhraseSet::PhraseSet(const std::vector<std::string>& phrases) {
  for (const std::string& phrase : phrases) {
    if (phrase.size() == 1) {
      single_[static_cast<unsigned char>(phrase[0])] = true;
    } else if (phrase.size() > 1) {
      longer_.push_back(phrase);
    }
  }
  const auto pairOf = [](const std::string& s) {
    return pairAt(reinterpret_cast<const unsigned char*>(s.data()));
  };
  std::stable_sort(longer_.begin(), longer_.end(), [&](const std::string& a, const std::string& b) {
    return pairOf(a) < pairOf(b);
  });
  firstOf_.assign(65537, 0);
  for (const std::string& phrase : longer_) {
    pairs_.set(pairOf(phrase));
    ++firstOf_[pairOf(phrase) + 1u];
  }
  for (std::size_t p = 1; p < firstOf_.size(); ++p) firstOf_[p] += firstOf_[p - 1];
}

bool PhraseSet::anyIn(std::string_view text) const {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (single_[p[i]]) return true;
    if (i + 1 == n) break;
    const std::uint16_t pair = pairAt(p + i);
    if (!pairs_[pair]) continue;
    for (std::uint32_t k = firstOf_[pair]; k < firstOf_[pair + 1u]; ++k) {
      const std::string& phrase = longer_[k];
      if (phrase.size() <= n - i && std::memcmp(p + i, phrase.data(), phrase.size()) == 0) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace trelvo2::commands
