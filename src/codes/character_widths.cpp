/*
 * Converts Shift_JIS text between half and full widths using the width tables. HanToZen widens
 * kana, letters, digits and table symbols, while ZenToHan narrows them. HalfKanaToFull widens only
 * the one-byte range 0xA1-0xDF. foldWidths makes letters and digits half width and kana full
 * width, and can record where each output byte came from. Each function walks the text one
 * character at a time with sjis::charLength; kanaToZen is shared by the widening paths and merges
 * a following voiced mark into the kana.
 */
#include "codes/character_widths.h"

#include <algorithm>

#include "codes/character_width_tables.h"
#include "codes/jconvert_jis.h"
#include "core/sjis.h"

namespace trelvo2 {
namespace {

using namespace henkan;

constexpr unsigned char kKanaRow = 0x25;  // katakana; hiragana row 4 shares its cells
constexpr unsigned char kAlnumRow = 0x23;

// Writes a two-byte Shift_JIS code high byte first.
void appendCode(std::string& out, std::uint16_t code) {
  out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

void appendJis(std::string& out, unsigned char row, unsigned char cell) {
  out.append(JisPairToSjis(row, cell));
}

unsigned char byteAt(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

// Place of a one-byte character in the symbol table, or kSymbolCount.
std::size_t halfSymbolIndex(unsigned char c) {
  // std::find returns end() on a miss, so a miss gives exactly kSymbolCount.
  return static_cast<std::size_t>(std::find(HalfSymbols.begin(), HalfSymbols.end(), c) -
                                  HalfSymbols.begin());
}

std::size_t fullSymbolIndex(std::uint16_t code) {
  return static_cast<std::size_t>(std::find(FullSymbols.begin(), FullSymbols.end(), code) -
                                  FullSymbols.begin());
}

bool isAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// 0xB0 (ｰ) is left out, so callers send it through the symbol table instead of the kana cells.
bool isHalfKana(unsigned char c) {
  return (c >= 0xA6 && c <= 0xAF) || (c >= 0xB1 && c <= 0xDF);
}

// The end of the run of characters from i that folding leaves as they are: only the full-width
// letters and digits (JIS row 3: lead byte 0x82, trail below 0x9F), the half-width kana and ｰ
// change.
std::size_t keptRunEnd(std::string_view text, std::size_t i) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  while (i < n) {
    const unsigned char c = p[i];
    // Every one-byte character outside 0xA6-0xDF is kept by foldWidths, so it extends the run.
    if (c < 0x80) {
      ++i;
    } else if (sjis::charLength(text, i) == 2) {
      if (c == 0x82 && p[i + 1] < 0x9F) return i;
      i += 2;
    } else if (c >= 0xA6 && c <= 0xDF) {
      return i;
    } else {
      // Lone bytes such as 0xA1-0xA5 are also copied unchanged by foldWidths.
      ++i;
    }
  }
  return n;
}

// A half-width kana at i, with a voiced mark after it where one stands; returns the bytes read.
std::size_t kanaToZen(std::string_view text, std::size_t i, std::string& out) {
  const unsigned char c = byteAt(text, i);
  const unsigned char entry = HalfKanaCells[c - 0xA6];
  if (entry == 0) {  // a voiced mark that follows no kana
    out.push_back(static_cast<char>(c));
    return 1;
  }
  // The end of the text counts as no mark.
  const unsigned char mark = i + 1 < text.size() ? byteAt(text, i + 1) : 0;
  const bool marked = mark == kHalfVoiced || mark == kHalfSemiVoiced;
  // The top bit only flags that the kana takes a mark; clearing it leaves the row 5 cell.
  auto cell = static_cast<unsigned char>(entry & ~kVoicable);
  if (entry & kVoicable) {
    // Every kana that takes a mark takes either one: ｶﾟ is the cell after ガ.
    if (marked) cell = static_cast<unsigned char>(cell + (mark == kHalfVoiced ? 1 : 2));
    appendJis(out, kKanaRow, cell);
  } else {
    // A kana that takes no mark keeps a following mark as a separate full-width ゛ or ゜, but both
    // bytes are still consumed.
    appendJis(out, kKanaRow, cell);
    if (marked) appendCode(out, mark == kHalfVoiced ? kFullVoiced : kFullSemiVoiced);
  }
  return marked ? 2 : 1;
}

}  // namespace

// Two-byte characters are copied as they are. out reserves twice the input, since a single byte
// widens to at most two.
std::string HanToZen(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = byteAt(text, i);
    const std::size_t len = sjis::charLength(text, i);
    if (len == 2) {
      out.append(text.substr(i, 2));
      i += 2;
    } else if (isHalfKana(c)) {
      i += kanaToZen(text, i, out);
    } else if (isAlnum(c)) {
      // The cell is the ASCII code itself, so a full-width letter or digit sits at the same cell
      // in row 3.
      appendJis(out, kAlnumRow, c);
      ++i;
    } else if (const std::size_t k = halfSymbolIndex(c); k < kSymbolCount) {
      appendCode(out, FullSymbols[k]);
      ++i;
    } else {
      // Unmatched bytes pass through unchanged, including ﾞ or ﾟ that follow no kana.
      out.push_back(static_cast<char>(c));
      ++i;
    }
  }
  return out;
}

// Hiragana (row 4) and katakana (row 5) both map through KanaCellToHalf, so both come out as
// half-width katakana; a marked kana becomes two bytes, its half kana followed by ﾞ or ﾟ.
std::string ZenToHan(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (sjis::charLength(text, i) == 1) {
      out.push_back(text[i++]);
      continue;
    }
    const unsigned char s1 = byteAt(text, i);
    const unsigned char s2 = byteAt(text, i + 1);
    const JisPair jis = sjisToJisPair(s1, s2);
    if (jis.row == 0x24 || jis.row == kKanaRow) {
      if (jis.cell >= 0x21 && jis.cell <= 0x76) {
        const HalfKana half = KanaCellToHalf[jis.cell - 0x21];
        out.push_back(static_cast<char>(half.code));
        if (half.mark != NoMark) {
          out.push_back(static_cast<char>(half.mark == Voiced ? kHalfVoiced : kHalfSemiVoiced));
        }
        i += 2;
      } else {
        // Outside the kana: the lead byte alone, and the next byte starts a character.
        out.push_back(static_cast<char>(s1));
        ++i;
      }
      continue;
    }
    const auto code = static_cast<std::uint16_t>(s1 << 8 | s2);
    // The symbol table is tried before the row 3 rule, so a code found there takes its table
    // partner.
    if (const std::size_t k = fullSymbolIndex(code); k < kSymbolCount) {
      out.push_back(static_cast<char>(HalfSymbols[k]));
    } else if (jis.row == kAlnumRow) {
      // Every row 3 cell becomes that single byte.
      out.push_back(static_cast<char>(jis.cell));
    } else {
      out.append(text.substr(i, 2));
    }
    i += 2;
  }
  return out;
}

// Unlike HanToZen, letters, digits and ASCII symbols are left alone, and marks are never merged: ﾞ
// and ﾟ each become their own full-width ゛ or ゜.
std::string HalfKanaToFull(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = byteAt(text, i);
    const std::size_t len = sjis::charLength(text, i);
    if (len == 1 && c >= 0xA1 && c <= 0xDF) {
      if (c == kHalfVoiced) {
        appendCode(out, kFullVoiced);
      } else if (c == kHalfSemiVoiced) {
        appendCode(out, kFullSemiVoiced);
      } else if (c >= 0xA6 && c != 0xB0) {
        appendJis(out, kKanaRow, HalfKanaCells[c - 0xA6] & ~kVoicable);
      } else {
        appendCode(out, FullSymbols[halfSymbolIndex(c)]);
      }
    } else {
      out.append(text.substr(i, len));
    }
    i += len;
  }
  return out;
}

// Rewrites in place: each wide blank's two bytes become two ASCII spaces, so the length and all
// offsets stay the same.
void wideBlanksToBlanks(std::span<char> text) {
  const std::string_view read(text.data(), text.size());
  for (std::size_t i = 0; i < read.size();) {
    if (sjis::isWideBlankAt(read, i)) {
      text[i] = ' ';
      text[i + 1] = ' ';
      i += 2;
    } else {
      i += sjis::charLength(read, i);
    }
  }
}

// With origins, origins[k] is the input offset of the character that produced output byte k, and
// one final entry holds text.size(), so the vector has out.size() + 1 entries.
std::string foldWidths(std::string_view text, std::vector<std::size_t>* origins) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  if (origins) {
    origins->clear();
    // Reserves room for the final text.size() entry.
    origins->reserve(out.capacity() + 1);
  }
  for (std::size_t i = 0; i < text.size();) {
    // Without origins to keep, a run of characters that no width changes goes over whole.
    if (!origins) {
      const std::size_t end = keptRunEnd(text, i);
      out.append(text.substr(i, end - i));
      i = end;
      // The kept run can reach the end of the text, and byteAt must not read past it.
      if (i == text.size()) break;
    }
    const unsigned char c = byteAt(text, i);
    const std::size_t len = sjis::charLength(text, i);
    std::size_t read = len;
    if (len == 2) {
      const JisPair jis = sjisToJisPair(c, byteAt(text, i + 1));
      // Only the letters and digits of row 3 narrow; other row 3 codes stay two bytes.
      if (jis.row == kAlnumRow && isAlnum(jis.cell)) {
        out.push_back(static_cast<char>(jis.cell));
      } else {
        out.append(text.substr(i, 2));
      }
    } else if (isHalfKana(c)) {
      read = kanaToZen(text, i, out);
    } else if (c == 0xB0) {  // ｰ
      appendCode(out, FullSymbols[halfSymbolIndex(c)]);
    } else {
      out.push_back(static_cast<char>(c));
    }
    // Fills each byte just appended with i. For example, ｶﾞ at offset 4 gives both bytes of the
    // merged kana origin 4, and read = 2 skips the mark.
    if (origins) origins->resize(out.size(), i);
    i += read;
  }
  if (origins) origins->push_back(text.size());
  return out;
}

}  // namespace trelvo2
