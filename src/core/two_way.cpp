#include "core/two_way.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace trelvo2 {
namespace {

// Start of the greatest suffix of x under the byte order `less`, and the period of that suffix.
// One left-to-right pass: a challenger suffix is compared with the best one so far until it
// proves smaller (it and the bytes it matched are passed over), greater (it becomes the best)
// or runs out.
template <class Less>
std::pair<std::size_t, std::size_t> greatestSuffix(std::string_view x, Less less) {
  std::size_t best = 0;
  std::size_t challenger = 1;
  std::size_t k = 0;  // bytes of the challenger matched so far
  std::size_t period = 1;
  while (challenger + k < x.size()) {
    const auto a = static_cast<unsigned char>(x[challenger + k]);
    const auto b = static_cast<unsigned char>(x[best + k]);
    if (a == b) {
      if (k + 1 == period) {
        challenger += period;
        k = 0;
      } else {
        ++k;
      }
    } else if (less(a, b)) {
      challenger += k + 1;
      k = 0;
      period = challenger - best;
    } else {
      best = challenger;
      challenger = best + 1;
      k = 0;
      period = 1;
    }
  }
  return {best, period};
}

}  // namespace

// The later of the two greatest-suffix starts, under the byte order and its reverse, is a
// critical position: the period of the text around it equals the pattern's period.
TwoWay::TwoWay(std::string_view pattern) : pattern_(pattern) {
  if (pattern_.empty()) return;
  const auto below =
      greatestSuffix(pattern_, [](unsigned char a, unsigned char b) { return a < b; });
  const auto above =
      greatestSuffix(pattern_, [](unsigned char a, unsigned char b) { return a > b; });
  const auto [critical, period] = below.first >= above.first ? below : above;
  critical_ = critical;
  // Periodic when the left part repeats one period on; otherwise no two occurrences lie closer
  // than the longer part plus one.
  periodic_ = std::memcmp(pattern_.data(), pattern_.data() + period, critical) == 0;
  period_ = periodic_ ? period : std::max(critical, pattern_.size() - critical) + 1;
}

std::size_t TwoWay::find(std::string_view text, std::size_t from) const {
  const std::size_t m = pattern_.size();
  const auto* t = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t memory = 0;
  for (std::size_t pos = from; m > 0 && pos <= text.size() && text.size() - pos >= m;) {
    const Step step = attempt([t, pos](std::size_t i) { return t[pos + i]; }, memory);
    if (step.match) return pos;
    pos += step.shift;
  }
  return std::string_view::npos;
}

}  // namespace trelvo2
