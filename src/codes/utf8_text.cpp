#include "codes/utf8_text.h"

#include <algorithm>

#include "core/cp932.h"

namespace trelvo2 {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// The end of the next chunk after start: right after the last byte below 0x80 in the chunk,
// a byte that always stands as a character of its own, so no character is cut in two.
std::size_t chunkEnd(std::string_view text, std::size_t start) {
  const std::size_t end = std::min(text.size(), start + kChunk);
  if (end == text.size()) return end;
  for (std::size_t k = end; k > start; --k) {
    if (static_cast<unsigned char>(text[k - 1]) < 0x80) return k;
  }
  return text.size();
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
  for (std::size_t start = 0; start < utf8.size();) {
    const std::size_t end = chunkEnd(utf8, start);
    result.bytes.append(cp932::fromUtf8(utf8.substr(start, end - start), result.lost));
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
