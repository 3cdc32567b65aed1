// The text of the two hexadecimal views: rows of sixteen bytes under a ruler, and the digits of
// each line's bytes in two lines below it. Lines are appended each followed by CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trelvo2 {

inline constexpr std::size_t kHexRowBytes = 16;
inline constexpr std::string_view kHexRuler[] = {
    "00000000 : 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F",
    "-------- : -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --"};

// One row: the row number as eight capital hexadecimal digits, " : ", then each byte as two
// digits and a blank. The label counts rows, not bytes.
void appendHexRow(std::string& out, std::uint64_t row, std::string_view bytes);

// The rows of bytes, sixteen to a row, numbered from firstRow; a last row may be shorter.
void appendHexRows(std::string& out, std::uint64_t firstRow, std::string_view bytes);

// The line itself, the high digit of each of its bytes, then the low digits.
void appendHexUnderLine(std::string& out, std::string_view line);

}  // namespace trelvo2
