#include "core/sjis.h"

namespace trelvo2::sjis {

namespace {

constexpr bool isLowerLetter(unsigned char b) {
  return b >= 'a' && b <= 'z';
}

// The trail byte of full-width ａ-ｚ (lead 0x82), which becomes that of Ａ-Ｚ.
constexpr bool isWideLowerTrail(unsigned char lead, unsigned char trail) {
  return lead == 0x82 && trail >= 0x81 && trail <= 0x9A;
}

}  // namespace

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
  while (pos > known_ && isLeadByte(static_cast<unsigned char>(s_[pos - 1]))) --pos;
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
      if (isLowerLetter(b)) out[i] = static_cast<char>(b - 0x20);
    } else if (auto t = static_cast<unsigned char>(out[i + 1]); isWideLowerTrail(b, t)) {
      out[i + 1] = static_cast<char>(t - 0x21);
    }
    i += len;
  }
  return out;
}

// A byte that cannot lead ends the character that holds it, and a lead-byte value is also a valid
// trail byte, so the bytes after the start of a run of lead-byte values pair off: p begins a
// character unless an odd number of them stands right before it and p can trail.
bool UpperCasedBytes::isCharStart(std::size_t p) {
  std::size_t q = p;
  while (q > floor_ && isLeadByte(byte(q - 1))) {
    if (q > runStart_ && q <= runEnd_) {
      q = runStart_;
      break;
    }
    --q;
  }
  if (q < p) {
    runStart_ = q;
    runEnd_ = p;
  }
  return (p - q) % 2 == 0 || !isTrailByte(byte(p));
}

unsigned char UpperCasedBytes::at(std::size_t p) {
  const unsigned char b = byte(p);
  if (isCharStart(p)) return isLowerLetter(b) ? static_cast<unsigned char>(b - 0x20) : b;
  return isWideLowerTrail(byte(p - 1), b) ? static_cast<unsigned char>(b - 0x21) : b;
}

// One step per byte from p: a byte that begins a character says whether the next one does too.
template <class Visit>
bool UpperCasedBytes::walk(std::size_t p, std::size_t count, Visit visit) {
  if (count == 0) return true;
  bool start = isCharStart(p);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t q = p + i;
    unsigned char b = byte(q);
    bool nextStart = true;
    if (start) {
      if (isLowerLetter(b)) {
        b = static_cast<unsigned char>(b - 0x20);
      } else {
        nextStart = !(isLeadByte(b) && q + 1 < s_.size() && isTrailByte(byte(q + 1)));
      }
    } else if (isWideLowerTrail(byte(q - 1), b)) {
      b = static_cast<unsigned char>(b - 0x21);
    }
    if (!visit(i, b)) return false;
    start = nextStart;
  }
  return true;
}

bool UpperCasedBytes::equalAt(std::size_t p, std::string_view upper) {
  return walk(p, upper.size(), [&](std::size_t i, unsigned char b) {
    return b == static_cast<unsigned char>(upper[i]);
  });
}

void UpperCasedBytes::copyTo(std::size_t p, std::size_t count, char* out) {
  walk(p, count, [out](std::size_t i, unsigned char b) {
    out[i] = static_cast<char>(b);
    return true;
  });
}

}  // namespace trelvo2::sjis
