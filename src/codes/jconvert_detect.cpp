#include "codes/jconvert_detect.h"

namespace trelvo2 {
namespace {

bool isBinaryByte(unsigned char b) {
  return b <= 0x07 || b == 0xFF;
}

bool in(unsigned char b, unsigned char lo, unsigned char hi) {
  return b >= lo && b <= hi;
}

// The run after an EUC-or-Shift_JIS pair whose second byte is 0xE0-0xEF: starting at that
// byte, reads on until a byte below 0x40 (read too) or a decisive byte. Returns the index
// after the last byte read.
std::size_t lookAheadRun(std::string_view text, std::size_t i, CharCodeKind& kind) {
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i++]);
    if (b < 0x40) break;
    if (in(b, 0x81, 0x8D) || in(b, 0x8F, 0x9C)) {
      kind = CodeSjis;
      break;
    }
    if (in(b, 0xFD, 0xFE)) {
      kind = CodeEuc;
      break;
    }
  }
  return i;
}

// One step of the code scan at i, where i + 1 < size. Returns the index after the last byte
// read.
std::size_t step(std::string_view text, std::size_t i, CharCodeKind& kind) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = at(i);
  if (c == 0x1B) {
    if (at(i + 1) != '$') return i + 2;
    // ESC $ as the last two bytes designates nothing yet.
    if (i + 2 >= text.size()) return i + 2;
    if (at(i + 2) == 'B') kind = CodeJis83;
    if (at(i + 2) == '@') kind = CodeJis78;
    return i + 3;
  }
  if (isBinaryByte(c)) {
    kind = CodeBinary;
    return i + 1;
  }
  if (in(c, 0x81, 0x8D) || in(c, 0x8F, 0x9F)) {
    kind = CodeSjis;
    return i + 1;
  }
  if (in(c, 0xF0, 0xFE)) {
    kind = CodeEuc;
    return i + 1;
  }
  const unsigned char d = at(i + 1);
  if (c == 0x8E) {
    if (in(d, 0x40, 0x7E) || in(d, 0x80, 0xA0) || in(d, 0xE0, 0xFC)) kind = CodeSjis;
    if (in(d, 0xA1, 0xDF)) kind = CodeEucOrSjis;
    return i + 2;
  }
  if (in(c, 0xA1, 0xDF)) {
    if (in(d, 0xF0, 0xFE)) kind = CodeEuc;
    if (in(d, 0xA1, 0xDF)) kind = CodeEucOrSjis;
    if (d <= 0x9F) kind = CodeSjis;
    if (in(d, 0xE0, 0xEF)) {
      kind = CodeEucOrSjis;
      return lookAheadRun(text, i + 1, kind);
    }
    return i + 2;
  }
  if (in(c, 0xE0, 0xEF)) {
    if (in(d, 0x40, 0x7E) || in(d, 0x80, 0xA0)) kind = CodeSjis;
    if (in(d, 0xFD, 0xFE)) kind = CodeEuc;
    if (in(d, 0xA1, 0xFC)) kind = CodeEucOrSjis;
    return i + 2;
  }
  return i + 1;  // 0x08-0x7F other than ESC, 0x80, 0xA0: nothing
}

}  // namespace

CharCodeKind DetectCharCode(std::string_view text) {
  const std::size_t n = text.size();
  // The last byte is left out of the quick look, as it is out of every step's first byte.
  for (std::size_t i = 0; i + 1 < n && i < BinaryScanLimit; ++i) {
    if (isBinaryByte(static_cast<unsigned char>(text[i]))) return CodeBinary;
  }
  CharCodeKind kind = CodeUnknown;
  std::size_t i = 0;
  while (i + 1 < n && (kind == CodeUnknown || kind == CodeEucOrSjis)) i = step(text, i, kind);
  return kind;
}

std::string_view charCodeKindText(CharCodeKind kind) {
  switch (kind) {
    case CodeBinary:
      return "Binary";
    case CodeJis83:
      return "JIS83";
    case CodeJis78:
      return "JIS78";
    case CodeEuc:
      return "EUC";
    case CodeSjis:
      return "S_JIS";
    case CodeEucOrSjis:
      return "EUC+S_JIS";
    default:
      return "";
  }
}

}  // namespace trelvo2
