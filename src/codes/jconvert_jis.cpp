#include "codes/jconvert_jis.h"

#include <algorithm>
#include <array>

#include "codes/growing_output.h"
#include "codes/jconvert_detect.h"

namespace trelvo2 {
namespace {

constexpr char kEsc = 0x1B;

// Writes the pair at w and returns the place after it.
char* writePair(char* w, unsigned char j1, unsigned char j2) {
  const unsigned s1 = ((j1 + 1u) >> 1) + (j1 < 0x5F ? 0x70u : 0xB0u);
  unsigned s2 = 0;
  if (j1 & 1u) {
    s2 = j2 + (j2 <= 0x5F ? 0x1Fu : 0x20u);
  } else {
    s2 = j2 + 0x7Eu;
  }
  *w++ = static_cast<char>(s1 & 0xFFu);
  *w++ = static_cast<char>(s2 & 0xFFu);
  return w;
}

// writePair as tables: the lead byte depends on the row alone, the trail byte on the cell and
// on whether the row is odd.
struct PairTables {
  PairTables() {
    for (unsigned j = 0; j < 256; ++j) {
      char pair[2];
      writePair(pair, static_cast<unsigned char>(j), 0);
      lead[j] = pair[0];
      writePair(pair, 1, static_cast<unsigned char>(j));
      oddTrail[j] = pair[1];
      writePair(pair, 2, static_cast<unsigned char>(j));
      evenTrail[j] = pair[1];
    }
  }
  char* write(char* w, unsigned char j1, unsigned char j2) const {
    w[0] = lead[j1];
    w[1] = (j1 & 1u) ? oddTrail[j2] : evenTrail[j2];
    return w + 2;
  }
  std::array<char, 256> lead{};
  std::array<char, 256> oddTrail{};
  std::array<char, 256> evenTrail{};
};

unsigned char byteAt(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

}  // namespace

std::string JisPairToSjis(unsigned char j1, unsigned char j2) {
  std::string out(2, '\0');
  writePair(out.data(), j1, j2);
  return out;
}

JisPair sjisToJisPair(unsigned char s1, unsigned char s2) {
  const unsigned base = s1 - (s1 >= 0xE0 ? 0xB0u : 0x70u);
  unsigned row = base * 2 - 1;
  unsigned cell = 0;
  if (s2 >= 0x9F) {
    ++row;
    cell = s2 - 0x7Eu;
  } else {
    cell = s2 - (s2 >= 0x80 ? 0x20u : 0x1Fu);
  }
  return {static_cast<unsigned char>(row), static_cast<unsigned char>(cell)};
}

// Neither decoder makes a text longer: a pair gives a pair, an escape sequence nothing. Both
// work through the text a block at a time, with room for the whole block made first.
constexpr std::size_t kBlock = std::size_t{1} << 16;

std::string JisToSjis(std::string_view text) {
  static const PairTables pairs;
  const std::size_t n = text.size();
  GrowingOutput out(n);
  char* w = out.start();
  bool doubleByte = false;
  std::size_t i = 0;
  while (i < n) {
    // A step may run a few bytes past the block and write two bytes more.
    const std::size_t blockEnd = std::min(n, i + kBlock);
    w = out.room(w, blockEnd - i + 2);
    while (i < blockEnd) {
      if (text[i] == kEsc) {
        // The escape sequence and the one unit after it form one step.
        if (i + 1 < n) {
          if (text[i + 1] == '$') doubleByte = true;
          if (text[i + 1] == '(') doubleByte = false;
        }
        i += 3;
        if (i >= n) break;
        if (doubleByte && i + 1 < n) {
          w = pairs.write(w, byteAt(text, i), byteAt(text, i + 1));
          i += 2;
        } else {
          *w++ = text[i++];
        }
      } else if (!doubleByte) {
        // Single-byte text runs unchanged up to the next ESC; runs are short in Japanese text,
        // too short to pay for a library call.
        while (i < blockEnd && text[i] != kEsc) *w++ = text[i++];
      } else {
        // Pairs up to the next step that begins with ESC; a lone byte at the end stays.
        while (i + 1 < n && i < blockEnd && text[i] != kEsc) {
          w = pairs.write(w, byteAt(text, i), byteAt(text, i + 1));
          i += 2;
        }
        if (i + 1 == n && text[i] != kEsc) *w++ = text[i++];
      }
    }
  }
  return out.take(w);
}

std::string EucToSjis(std::string_view text) {
  static const PairTables pairs;
  const std::size_t n = text.size();
  GrowingOutput out(n);
  char* w = out.start();
  std::size_t i = 0;
  while (i < n) {
    const std::size_t blockEnd = std::min(n, i + kBlock);
    w = out.room(w, blockEnd - i + 1);
    while (i < blockEnd) {
      const unsigned char c = byteAt(text, i);
      if (c >= 0x81 && c <= 0xFE && i + 1 < n) {
        if (c == 0x8E) {
          *w++ = text[i + 1];
        } else {
          w = pairs.write(w, c & 0x7Fu, byteAt(text, i + 1) & 0x7Fu);
        }
        i += 2;
      } else {
        *w++ = text[i++];
      }
    }
  }
  return out.take(w);
}

std::string AutoToSjis(std::string_view text) {
  switch (DetectCharCode(text)) {
    case CodeJis83:
    case CodeJis78:
      return JisToSjis(text);
    case CodeEuc:
      return EucToSjis(text);
    default:
      return std::string(text);
  }
}

}  // namespace trelvo2
