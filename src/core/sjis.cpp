#include "core/sjis.h"

namespace trelvo2::sjis {

// A byte that cannot lead ends the character that holds it, so the walk starts after the last
// such byte before pos: on a long line it covers a few bytes, not the whole line.
std::size_t charStartAt(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  std::size_t i = pos;
  while (i > 0 && isLeadByte(static_cast<unsigned char>(s[i - 1]))) --i;
  while (i < s.size()) {
    std::size_t next = i + charLength(s, i);
    if (pos < next) return i;
    i = next;
  }
  return s.size();
}

bool CharStartTracker::isCharStart(std::size_t k) {
  if (known_ >= k) return known_ == k;
  std::size_t pos = k;
  while (pos > known_ && static_cast<unsigned char>(s_[pos - 1]) >= 0x40) --pos;
  while (pos < k) pos += charLength(s_, pos);
  known_ = pos;
  return pos == k;
}

std::string toUpper(std::string_view s) {
  std::string out(s);
  std::size_t i = 0;
  while (i < out.size()) {
    auto b = static_cast<unsigned char>(out[i]);
    std::size_t len = charLength(out, i);
    if (len == 1) {
      if (b >= 'a' && b <= 'z') out[i] = static_cast<char>(b - 0x20);
    } else if (b == 0x82) {
      auto t = static_cast<unsigned char>(out[i + 1]);
      if (t >= 0x81 && t <= 0x9A) out[i + 1] = static_cast<char>(t - 0x21);
    }
    i += len;
  }
  return out;
}

}  // namespace trelvo2::sjis
