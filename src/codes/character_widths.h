// Width conversions of Shift_JIS text: half-width to full-width and back, half-width katakana
// to full-width, and the full-width blank to two blanks.
//
// Characters are walked from the start; a lead byte forms a character only with a valid trail
// byte, so a lone lead byte (also one that ends the text) is copied as it is and the byte after
// it is read as a character of its own.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo2 {

// Half-width kana (voiced marks joined where the kana takes them), ASCII letters, digits and
// the symbols of the symbol table become full-width.
std::string HanToZen(std::string_view text);

// Kana of both kana rows become half-width katakana with their marks; full-width letters,
// digits and table symbols become half-width.
std::string ZenToHan(std::string_view text);

// Each half-width katakana character on its own becomes its full-width form.
std::string HalfKanaToFull(std::string_view text);

// Every full-width blank that is a whole character becomes two blanks, in place: the text keeps
// its length.
void wideBlanksToBlanks(std::span<char> text);

// The form in which width does not count: full-width letters and digits become ASCII, and
// half-width katakana (voiced marks joined, and ｰ) become full-width. Symbols keep their width,
// so a pattern folded this way keeps its operators. When origins is given, it gets for each
// output byte the offset of the input character it came from, and the input's size last.
std::string foldWidths(std::string_view text, std::vector<std::size_t>* origins = nullptr);

}  // namespace trelvo2
