#include "codes/utf8_text.h"

#include <algorithm>

#include "core/cp932.h"

namespace trelvo2 {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// The end of the next chunk after start: right after the last byte below `whole` in the chunk,
// a byte that always stands as a character of its own, so no character is cut in two.
std::size_t chunkEnd(std::string_view text, std::size_t start, unsigned char whole) {
  const std::size_t end = std::min(text.size(), start + kChunk);
  if (end == text.size()) return end;
  for (std::size_t k = end; k > start; --k) {
    if (static_cast<unsigned char>(text[k - 1]) < whole) return k;
  }
  return text.size();
}

char* writeUtf8(char* w, char16_t u) {
  if (u < 0x80) {
    *w++ = static_cast<char>(u);
  } else if (u < 0x800) {
    *w++ = static_cast<char>(0xC0 | (u >> 6));
    *w++ = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    *w++ = static_cast<char>(0xE0 | (u >> 12));
    *w++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    *w++ = static_cast<char>(0x80 | (u & 0x3F));
  }
  return w;
}

// Length of the valid UTF-8 sequence at i, or 0.
std::size_t utf8SequenceAt(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t len = 0;
  unsigned lo = 0x80;
  unsigned hi = 0xBF;
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return 0;
  }
  return len;
}

}  // namespace

ConvertedText utf8ToSjis(std::string_view utf8) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  ConvertedText result;
  result.bytes.reserve(utf8.size());
  std::size_t questionMarksIn = static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '?'));
  for (std::size_t start = 0; start < utf8.size();) {
    const std::size_t end = chunkEnd(utf8, start, 0x80);
    result.bytes.append(cp932::fromUtf8(utf8.substr(start, end - start)));
    start = end;
  }
  // No trail byte is below 0x40, so every "?" byte is a character of its own.
  const auto questionMarksOut =
      static_cast<std::size_t>(std::count(result.bytes.begin(), result.bytes.end(), '?'));
  result.lost = questionMarksOut - std::min(questionMarksIn, questionMarksOut);
  return result;
}

ConvertedText sjisToUtf8(std::string_view sjis) {
  ConvertedText result;
  std::string& out = result.bytes;
  out.reserve(sjis.size() + sjis.size() / 2);
  for (std::size_t start = 0; start < sjis.size();) {
    const std::size_t end = chunkEnd(sjis, start, 0x40);
    const std::u16string units = cp932::decode(sjis.substr(start, end - start));
    // Room for the longest form of every unit, cut back to what was written.
    const std::size_t at = out.size();
    out.resize(at + 3 * units.size());
    char* w = out.data() + at;
    for (char16_t u : units) {
      if (u >= 0x80 && cp932::isStandIn(u)) {
        u = 0xFFFD;
        ++result.lost;
      }
      w = writeUtf8(w, u);
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
    start = end;
  }
  return result;
}

bool looksLikeUtf8(std::string_view text) {
  bool beyondAscii = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = utf8SequenceAt(text, i);
    if (len == 0) return false;
    beyondAscii = beyondAscii || len > 1;
    i += len;
  }
  return beyondAscii;
}

}  // namespace trelvo2
