#include "codes/jconvert_jis.h"

#include <cstring>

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

// Neither decoder makes a text longer: a pair gives a pair, an escape sequence nothing.
std::string JisToSjis(std::string_view text) {
  std::string out(text.size(), '\0');
  char* w = out.data();
  const std::size_t n = text.size();
  bool doubleByte = false;
  std::size_t i = 0;
  while (i < n) {
    if (!doubleByte && text[i] != kEsc) {
      // Single-byte text runs unchanged up to the next ESC.
      const void* esc = std::memchr(text.data() + i, kEsc, n - i);
      const std::size_t stop =
          esc ? static_cast<std::size_t>(static_cast<const char*>(esc) - text.data()) : n;
      std::memcpy(w, text.data() + i, stop - i);
      w += stop - i;
      i = stop;
      continue;
    }
    if (text[i] == kEsc) {
      if (i + 1 < n) {
        if (text[i + 1] == '$') doubleByte = true;
        if (text[i + 1] == '(') doubleByte = false;
      }
      i += 3;
      if (i >= n) break;
    }
    if (doubleByte && i + 1 < n) {
      w = writePair(w, byteAt(text, i), byteAt(text, i + 1));
      i += 2;
    } else {
      *w++ = text[i++];
    }
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
}

std::string EucToSjis(std::string_view text) {
  std::string out(text.size(), '\0');
  char* w = out.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = byteAt(text, i);
    if (c >= 0x81 && c <= 0xFE && i + 1 < n) {
      if (c == 0x8E) {
        *w++ = text[i + 1];
      } else {
        w = writePair(w, c & 0x7Fu, byteAt(text, i + 1) & 0x7Fu);
      }
      i += 2;
    } else {
      *w++ = text[i++];
    }
  }
  out.resize(static_cast<std::size_t>(w - out.data()));
  return out;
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
