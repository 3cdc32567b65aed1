/*
 * Tests the conversions to Shift JIS. It checks the JIS row-and-cell pair arithmetic and its
 * inverse, decoding driven by JIS escape sequences, and EUC decoding. It also checks the automatic
 * path, which decodes only what the classifier names. Every input goes through onExactBlock, and
 * texts of several megabytes test that pairs cut by block edges still decode whole.
 */
#include "codes/jconvert_jis.h"

#include <gtest/gtest.h>

#include <vector>

#include "exact_block.h"
#include "repeated_text.h"

namespace trelvo2 {
namespace {

using namespace std::string_literals;
using testing_support::onExactBlock;
using testing_support::repeated;

struct Case {
  const char* name;
  std::string in;
  std::string out;
};

TEST(JisPairToSjis, MapsRowAndCell) {
  EXPECT_EQ(JisPairToSjis(0x24, 0x22), "\x82\xA0");  // あ
  EXPECT_EQ(JisPairToSjis(0x30, 0x21), "\x88\x9F");  // 亜
  EXPECT_EQ(JisPairToSjis(0x25, 0x60), "\x83\x80");  // ム: odd row, cell above 0x5F
  EXPECT_EQ(JisPairToSjis(0x74, 0x26), "\xEA\xA4");  // 熙: a row of the second lead range
}

TEST(SjisToJisPair, InvertsThePairArithmetic) {
  // Rows and cells 0x21 to 0x7E cover all 94 by 94 pairs, 8836 in all. ASSERT stops at the first
  // mismatch rather than reporting thousands.
  for (int row = 0x21; row <= 0x7E; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      const std::string s =
          JisPairToSjis(static_cast<unsigned char>(row), static_cast<unsigned char>(cell));
      const JisPair back =
          sjisToJisPair(static_cast<unsigned char>(s[0]), static_cast<unsigned char>(s[1]));
      ASSERT_EQ(back.row, row);
      ASSERT_EQ(back.cell, cell);
    }
  }
}

TEST(JisToSjis, DecodesByEscapeSequences) {
  // Only the first escape switches mode; later escapes are copied as data. In two-byte mode CR LF
  // is read as a pair, so 0x0D 0x0A becomes 0x77 0x29. An escape cut by the end is dropped, and a
  // single byte left over in two-byte mode is copied.
  const std::vector<Case> cases = {
      {"one kana", "\x1B$B\x24\x22\x1B(Ba\r\n",
       "\x82\xA0"
       "a\r\n"},
      {"no escape", "plain\r\n\xB1", "plain\r\n\xB1"},
      {"second escape is data", "\x1B(B\x1B$B\x24\x22", "\x1B$B$\""},
      {"mode on pairs CR LF", "\x1B$B\r\n", "\x77\x29"},
      {"ESC $ @ and ESC ( J", "\x1B$@\x30\x21\x1B(Jx", "\x88\x9Fx"},
      {"ESC ( I copies kana", "\x1B(I\xB1", "\xB1"},
      {"SO and SI copied", "\x0E\x0F", "\x0E\x0F"},
      {"escape cut at the end", "ab\x1B$", "ab"},
      {"ESC alone at the end", "ab\x1B", "ab"},
      {"odd byte left in mode", "\x1B$B\x24\x22\x24", "\x82\xA0\x24"},
      {"escape right before the end", "\x1B$Bx", "x"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(onExactBlock(c.in, JisToSjis), c.out) << c.name;
  }
}

TEST(EucToSjis, DecodesPairsAndKana) {
  // 0x8F is not a three-byte prefix: 0x8F 0xB0 converts as a pair and 0xA1 0xA2 as the next. A
  // lead byte or 0x8E left alone at the end is copied unchanged.
  const std::vector<Case> cases = {
      {"hiragana", "\xA4\xA2", "\x82\xA0"},
      {"half-width kana", "\x8E\xB1", "\xB1"},
      {"ascii and breaks", "ab\r\n", "ab\r\n"},
      {"0x8F pairs like any lead", "\x8F\xB0\xA1\xA2", "xO\x81\x41"},
      {"0x80 and 0xFF copied", "\x80\xFF", "\x80\xFF"},
      {"lead byte at the end", "a\xA4", "a\xA4"},
      {"single shift at the end", "a\x8E", "a\x8E"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(onExactBlock(c.in, EucToSjis), c.out) << c.name;
  }
}

// Texts of several megabytes, worked through in blocks whose edges fall inside pairs.
TEST(JisAndEucToSjis, LargeTextsDecodeWhole) {
  // 400,000 repeats of three output bytes give 1.2 MB. The second text stays in one mode across
  // 1.2 million pairs with no escape back.
  constexpr std::size_t kTimes = 400'000;
  const std::string sjis = repeated("\x82\xA0x", kTimes);
  EXPECT_EQ(onExactBlock(repeated("\x1B$B\x24\x22\x1B(Bx", kTimes), JisToSjis), sjis);
  EXPECT_EQ(onExactBlock("\x1B$B" + repeated("\x24\x22", 3 * kTimes), JisToSjis),
            repeated("\x82\xA0", 3 * kTimes));
  EXPECT_EQ(onExactBlock(repeated("\xA4\xA2x", kTimes), EucToSjis), sjis);
}

TEST(AutoToSjis, DecodesOnlyWhatTheClassifierNames) {
  // An EUC-or-Shift-JIS text stays as it is. So does a binary text, even one holding bytes that
  // would decode as EUC, because the classifier decides first.
  const std::vector<Case> cases = {
      {"jis", "\x1B$B\x24\x22\x1B(B", "\x82\xA0"},
      {"euc", "\xA4\xA2\xC6\xFC", "\x82\xA0\x93\xFA"},
      {"euc or sjis stays", "\xA4\xA2\xA4\xA4", "\xA4\xA2\xA4\xA4"},
      {"sjis stays", "\x82\xA0", "\x82\xA0"},
      {"ascii stays", "abc", "abc"},
      {"binary stays", "a\x01\xA4\xA2\xC6\xFC", "a\x01\xA4\xA2\xC6\xFC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(onExactBlock(c.in, AutoToSjis), c.out) << c.name;
  }
}

}  // namespace
}  // namespace trelvo2
