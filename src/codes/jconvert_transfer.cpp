#include "codes/jconvert_transfer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "codes/growing_output.h"

namespace trelvo2 {
namespace {

constexpr int kEnd = 255;  // the end marker, which enters the arithmetic as 255
constexpr int kNone = -1;  // a character that is no part of the alphabet
constexpr int kNul = -2;   // the NUL byte, which ends the text
// Input worked through between two looks at the room left in the output.
constexpr std::size_t kBlock = std::size_t{1} << 16;

// Writes up to three bytes of a group and returns the place after them.
char* writeGroup(char* w, int count, unsigned q0, unsigned q1, unsigned q2, unsigned q3) {
  if (count >= 1) *w++ = static_cast<char>(((q0 << 2) | (q1 >> 4)) & 0xFFu);
  if (count >= 2) *w++ = static_cast<char>(((q1 << 4) | (q2 >> 2)) & 0xFFu);
  if (count >= 3) *w++ = static_cast<char>(((q2 << 6) | q3) & 0xFFu);
  return w;
}

bool isBreak(char c) {
  return c == '\r' || c == '\n';
}

std::array<std::int16_t, 256> base64Values() {
  std::array<std::int16_t, 256> v{};
  v.fill(kNone);
  for (int k = 0; k < 26; ++k) {
    v['A' + k] = static_cast<std::int16_t>(k);
    v['a' + k] = static_cast<std::int16_t>(26 + k);
  }
  for (int k = 0; k < 10; ++k) v['0' + k] = static_cast<std::int16_t>(52 + k);
  v['+'] = 62;
  v['/'] = 63;
  v['='] = kEnd;
  v['\0'] = kNul;
  return v;
}

// The Base64 values placed where they go in a group's 24 bits, one table per place; a character
// outside the alphabet (the end marker, a break, NUL too) sets a bit above them, so four
// characters are judged and joined with three ORs.
constexpr std::uint32_t kNotInAlphabet = 1u << 24;
std::array<std::array<std::uint32_t, 256>, 4> base64Places() {
  const std::array<std::int16_t, 256> v = base64Values();
  std::array<std::array<std::uint32_t, 256>, 4> t{};
  for (std::size_t c = 0; c < 256; ++c) {
    for (unsigned k = 0; k < 4; ++k) {
      t[k][c] = (v[c] >= 0 && v[c] < 64) ? static_cast<std::uint32_t>(v[c]) << (18 - 6 * k)
                                         : kNotInAlphabet;
    }
  }
  return t;
}

// 0x21-0x72 without the characters BinHex leaves out, in code order; the rest of 0x21-0x72 is
// the end marker.
std::array<std::int16_t, 256> binHexValues() {
  std::array<std::int16_t, 256> v{};
  v.fill(kNone);
  constexpr std::string_view kAlphabet =
      "!\"#$%&'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr";
  for (int c = 0x21; c <= 0x72; ++c) v[static_cast<std::size_t>(c)] = kEnd;
  for (std::size_t k = 0; k < kAlphabet.size(); ++k) {
    v[static_cast<unsigned char>(kAlphabet[k])] = static_cast<std::int16_t>(k);
  }
  return v;
}

// A uuencode character's value; CR and LF get a bit of their own, which no value has, and so
// does NUL.
constexpr unsigned kBreakValue = 0x100;
constexpr unsigned kNulValue = 0x200;
constexpr std::size_t kFullLineChars = 60;  // after the length character "M"
constexpr std::size_t kFullLineBytes = 45;
std::array<std::uint16_t, 256> uuValues() {
  std::array<std::uint16_t, 256> v{};
  for (unsigned c = 0; c < 256; ++c) {
    v[c] = static_cast<std::uint16_t>((c == 0x60 || c < 0x20) ? 0u : c - 32u);
  }
  v['\r'] = v['\n'] = kBreakValue;
  v['\0'] = kNulValue;
  return v;
}

// Four characters give three bytes at most, and only the last group has fewer.
std::size_t groupsOfFourBound(std::string_view text) {
  return text.size() / 4 * 3 + 3;
}

// With `open`, the text is a piece of a longer one: a group that its end cuts off is left for the
// next piece, and *open is where that group begins (the text's size when there is none).
std::string decodeBase64(std::string_view text, GrowingOutput& out, std::size_t* open = nullptr) {
  static const std::array<std::int16_t, 256> values = base64Values();
  static const std::array<std::array<std::uint32_t, 256>, 4> places = base64Places();
  std::size_t n = text.size();
  if (open) *open = n;
  char* w = out.start();
  std::size_t i = 0;
  while (i < n) {
    // Groups that begin in the block give three bytes each at most.
    const std::size_t blockEnd = std::min(n, i + kBlock);
    w = out.room(w, (blockEnd - i) / 4 * 3 + 6);
    const auto groupAt = [&](std::size_t at) {
      return places[0][static_cast<unsigned char>(text[at])] |
             places[1][static_cast<unsigned char>(text[at + 1])] |
             places[2][static_cast<unsigned char>(text[at + 2])] |
             places[3][static_cast<unsigned char>(text[at + 3])];
    };
    const auto put = [&](std::uint32_t bits) {
      w[0] = static_cast<char>(bits >> 16);
      w[1] = static_cast<char>(bits >> 8);
      w[2] = static_cast<char>(bits);
      w += 3;
    };
    // Whole groups that begin in the block and end in the text.
    const std::size_t groupsEnd = std::min(n, blockEnd + 3);
    while (i < blockEnd && i < n) {
      // The common case: runs of four characters of the alphabet, two groups at a time.
      while (i + 8 <= groupsEnd) {
        const std::uint32_t a = groupAt(i);
        const std::uint32_t b = groupAt(i + 4);
        if ((a | b) >= kNotInAlphabet) break;
        put(a);
        put(b);
        i += 8;
      }
      if (i >= blockEnd || i >= n) continue;
      if (i + 4 <= groupsEnd) {
        if (const std::uint32_t a = groupAt(i); a < kNotInAlphabet) {
          put(a);
          i += 4;
          continue;
        }
      }
      if (isBreak(text[i])) {
        ++i;
        continue;
      }
      const std::size_t groupStart = i;
      int q[4] = {0, 0, 0, 0};
      int got = 0;
      for (; got < 4 && i < n; ++i) {
        if (isBreak(text[i])) continue;
        const int value = values[static_cast<unsigned char>(text[i])];
        if (value == kNul) {
          n = i;
          break;
        }
        q[got++] = value == kNone ? 0 : value;
      }
      if (got < 4 && open && i == text.size()) {
        *open = groupStart;
        break;
      }
      int count = 3;
      if (q[2] == kEnd) {
        count = 1;
      } else if (q[3] == kEnd) {
        count = 2;
      }
      if (got < 4 && count > got - 1) count = got - 1;  // cut off by the end of the text
      w = writeGroup(w, count, static_cast<unsigned>(q[0]), static_cast<unsigned>(q[1]),
                     static_cast<unsigned>(q[2]), static_cast<unsigned>(q[3]));
    }
  }
  return out.take(w);
}

// A line's length character and its break pay for the one short group it may end with.
std::size_t uuBound(std::string_view text) {
  return text.size() + 3;
}

std::string decodeUu(std::string_view text, GrowingOutput& out) {
  static const std::array<std::uint16_t, 256> uu = uuValues();
  std::size_t n = text.size();
  char* w = out.start();
  std::int64_t due = 0;  // bytes still due on the line; negative after an overlong line
  std::size_t i = 0;
  while (i < n) {
    // Every character gives a byte at most; a full line is written before it is checked.
    const std::size_t blockEnd = std::min(n, i + kBlock);
    w = out.room(w, blockEnd - i + kFullLineBytes + 3);
    while (i < blockEnd) {
      if (due == 0 && text[i] == 'M' && i + 1 + kFullLineChars <= n) {
        // The line of every uuencoder but the last: 45 bytes in fifteen groups, which leave
        // nothing due, so the next character is a length character again.
        const auto* p = reinterpret_cast<const unsigned char*>(text.data() + i + 1);
        unsigned flags = 0;
        char* v = w;
        for (std::size_t g = 0; g < kFullLineChars; g += 4) {
          const unsigned v0 = uu[p[g]];
          const unsigned v1 = uu[p[g + 1]];
          const unsigned v2 = uu[p[g + 2]];
          const unsigned v3 = uu[p[g + 3]];
          flags |= v0 | v1 | v2 | v3;
          v = writeGroup(v, 3, v0, v1, v2, v3);
        }
        if ((flags & (kBreakValue | kNulValue)) == 0) {
          w = v;
          i += 1 + kFullLineChars;
          continue;
        }
      }
      if (due >= 3 && i + 4 <= n) {
        // The common case: a whole group inside a line, all three bytes due.
        const unsigned v0 = uu[static_cast<unsigned char>(text[i])];
        const unsigned v1 = uu[static_cast<unsigned char>(text[i + 1])];
        const unsigned v2 = uu[static_cast<unsigned char>(text[i + 2])];
        const unsigned v3 = uu[static_cast<unsigned char>(text[i + 3])];
        if (((v0 | v1 | v2 | v3) & (kBreakValue | kNulValue)) == 0) {
          w = writeGroup(w, 3, v0, v1, v2, v3);
          i += 4;
          due -= 3;
          continue;
        }
      }
      const auto c = static_cast<unsigned char>(text[i]);
      if (c == '\0') {
        n = i;
        break;
      }
      if (isBreak(text[i])) {
        due = 0;
        ++i;
        continue;
      }
      if (due == 0) {
        due = static_cast<std::int64_t>(c) - 32;
        ++i;
        continue;
      }
      unsigned q[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4 && i < n && !isBreak(text[i]); ++k, ++i) {
        const auto d = static_cast<unsigned char>(text[i]);
        if (d == '\0') {
          n = i;
          break;
        }
        q[k] = (d == 0x60 || d < 0x20) ? 0u : d - 32u;
      }
      const int count = due <= 1 ? 1 : (due == 2 ? 2 : 3);
      w = writeGroup(w, count, q[0], q[1], q[2], q[3]);
      due -= 3;
    }
  }
  return out.take(w);
}

std::string decodeBinHex(std::string_view text, GrowingOutput& out) {
  static const std::array<std::int16_t, 256> values = binHexValues();
  text = text.substr(0, text.find('\0'));
  std::size_t i = 1;  // the opening colon is passed over
  if (!text.empty() && text[0] != ':') {
    for (std::size_t k = 1; k < text.size(); ++k) {
      if (text[k] == ':' && isBreak(text[k - 1])) {
        i = k + 1;
        break;
      }
    }
  }
  const std::size_t n = text.size();
  char* w = out.start();
  // The value of the next character that is not a line break, or kNone at the end.
  auto next = [&]() -> int {
    while (i < n && isBreak(text[i])) ++i;
    if (i >= n) return kNone;
    return values[static_cast<unsigned char>(text[i++])];
  };
  for (;;) {
    int q[4] = {0, 0, 0, 0};
    int got = 0;
    bool ended = false;
    while (got < 4) {
      const int value = next();
      // The second character is not tested for the marker: it counts as it stands.
      if (value == kNone || (value == kEnd && got != 1)) {
        ended = true;
        break;
      }
      q[got++] = value;
    }
    const int count = got == 4 ? 3 : got - 1;
    w = writeGroup(out.room(w, 3), count, static_cast<unsigned>(q[0]), static_cast<unsigned>(q[1]),
                   static_cast<unsigned>(q[2]), static_cast<unsigned>(q[3]));
    if (ended) break;
  }
  return out.take(w);
}

}  // namespace

std::string DecodeBase64(std::string_view text) {
  GrowingOutput out(groupsOfFourBound(text));
  return decodeBase64(text, out);
}

void DecodeBase64To(std::string_view text, TextSink& sink) {
  GrowingOutput out(groupsOfFourBound(text), &sink);
  decodeBase64(text, out);
}

std::size_t DecodeBase64GroupsTo(std::string_view text, TextSink& sink) {
  GrowingOutput out(groupsOfFourBound(text), &sink);
  std::size_t open = 0;
  decodeBase64(text, out, &open);
  return open;
}

std::string DecodeUu(std::string_view text) {
  GrowingOutput out(uuBound(text));
  return decodeUu(text, out);
}

void DecodeUuTo(std::string_view text, TextSink& sink) {
  GrowingOutput out(uuBound(text), &sink);
  decodeUu(text, out);
}

std::string DecodeBinHex(std::string_view text) {
  GrowingOutput out(groupsOfFourBound(text));
  return decodeBinHex(text, out);
}

void DecodeBinHexTo(std::string_view text, TextSink& sink) {
  GrowingOutput out(groupsOfFourBound(text), &sink);
  decodeBinHex(text, out);
}

}  // namespace trelvo2
