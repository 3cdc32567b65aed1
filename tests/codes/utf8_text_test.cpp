#include "codes/utf8_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cp932.h"

namespace trelvo2 {
namespace {

TEST(Utf8Text, RoundTripsTextCp932Holds) {
  // Kana, kanji, a trail byte 0x5C (表), NEC and IBM extensions, half-width kana, breaks.
  const std::string utf8 = "あア表ソ①Ⅹ纊ｱｶﾞ\r\nabc?\n\r\t";
  const ConvertedText sjis = utf8ToSjis(utf8);
  EXPECT_EQ(sjis.lost, 0u);
  EXPECT_EQ(sjis.bytes, cp932::fromUtf8(utf8));
  const ConvertedText back = sjisToUtf8(sjis.bytes);
  EXPECT_EQ(back.lost, 0u);
  EXPECT_EQ(back.bytes, utf8);
}

TEST(Utf8Text, CountsWhatTheOtherSideCannotHold) {
  const ConvertedText in = utf8ToSjis(
      "\xEF\xBB\xBF"
      "a😀b€?\xFF");
  EXPECT_EQ(in.bytes, "a?b??\x3F");
  EXPECT_EQ(in.lost, 3u);  // the emoji, the euro sign and the stray byte, not the "?" itself
  const ConvertedText out = sjisToUtf8("a\x80\xA0\xFD\x82");
  EXPECT_EQ(out.bytes, "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(out.lost, 4u);
}

TEST(Utf8Text, RoundTripsAcrossChunks) {
  std::string utf8;
  for (int k = 0; k < 40000; ++k) utf8 += "漢字かな";
  const ConvertedText sjis = utf8ToSjis(utf8);
  EXPECT_EQ(sjis.bytes.size(), 40000u * 8);
  EXPECT_EQ(sjisToUtf8(sjis.bytes).bytes, utf8);
}

TEST(Utf8Text, LooksLikeUtf8) {
  EXPECT_TRUE(looksLikeUtf8("abc あ"));
  EXPECT_FALSE(looksLikeUtf8("abc"));
  EXPECT_FALSE(looksLikeUtf8("\x82\xA0"));
  EXPECT_FALSE(looksLikeUtf8("\xE3\x81"));
}

}  // namespace
}  // namespace trelvo2
