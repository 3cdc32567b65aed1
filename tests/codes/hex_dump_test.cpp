/*
 * Checks the hex dump helpers. Rows carry the row number given, in capital hex, then the bytes and
 * CR LF. The under-line form writes two rows of digits beneath a line.
 */
#include "codes/hex_dump.h"

#include <gtest/gtest.h>

namespace trelvo2 {
namespace {

using namespace std::string_literals;

TEST(HexDump, RowsCountRowsInCapitals) {
  std::string out;
  // The label counts rows, not bytes: 17 bytes starting at row 1 fill row 00000001 with 16 bytes
  // and put the last 2 on row 00000002.
  appendHexRows(out, 1, "0123456789abcdef\n\xFF"s);
  EXPECT_EQ(out,
            "00000001 : 30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66 \r\n"
            "00000002 : 0A FF \r\n");
  out.clear();
  appendHexRow(out, 0x11, "");
  appendHexRow(out, 10, "\x00"s);
  EXPECT_EQ(out, "00000011 : \r\n0000000A : 00 \r\n");
}

TEST(HexDump, DigitsUnderTheLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"AB", "AB\r\n44\r\n12\r\n"},
      {"\x82\xA0", "\x82\xA0\r\n8A\r\n20\r\n"},
      {"", "\r\n\r\n\r\n"},
  };
  for (const auto& [line, expected] : cases) {
    std::string out;
    // High nibbles go on the first digit row and low nibbles on the second: 'A' (0x41) and 'B'
    // (0x42) give 44 and 12.
    appendHexUnderLine(out, line);
    EXPECT_EQ(out, expected) << line;
  }
}

}  // namespace
}  // namespace trelvo2
