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
  EXPECT_EQ(in.lost, 3u);  // the emoji, the euro sign and the stray byte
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

// The same text in pieces cut at every place, inside a pair too, gives the same UTF-8.
TEST(SjisToUtf8Stream, JoinsCharactersSplitBetweenPieces) {
  struct Case {
    const char* name;
    std::string sjis;
  };
  const std::vector<Case> cases = {
      {"pairs, kana and breaks", cp932::fromUtf8("表ソあｱ\r\nx")},
      {"lead byte before a non-trail byte", "\x82\r\n\x82" + cp932::fromUtf8("あ")},
      {"lead byte at the very end", "ab\x82"},
      {"two lead bytes in a row", "\x82\x82\x82"},
  };
  for (const Case& c : cases) {
    const ConvertedText whole = sjisToUtf8(c.sjis);
    for (std::size_t cut = 0; cut <= c.sjis.size(); ++cut) {
      std::string out;
      SjisToUtf8Stream stream([&](std::string_view piece) { out.append(piece); });
      stream.write(c.sjis.substr(0, cut));
      stream.write(c.sjis.substr(cut));
      stream.finish();
      EXPECT_EQ(out, whole.bytes) << c.name << ", cut at " << cut;
      EXPECT_EQ(stream.lost(), whole.lost) << c.name << ", cut at " << cut;
    }
  }
  EXPECT_EQ(sjisToUtf8("ab\x82").bytes, "ab\xEF\xBF\xBD");
  EXPECT_EQ(sjisToUtf8("\x82\r").bytes, "\xEF\xBF\xBD\r");
}

TEST(Utf8Text, LooksLikeUtf8) {
  EXPECT_TRUE(looksLikeUtf8("abc あ"));
  EXPECT_FALSE(looksLikeUtf8("abc"));
  EXPECT_FALSE(looksLikeUtf8("\x82\xA0"));
  EXPECT_FALSE(looksLikeUtf8("\xE3\x81"));
}

}  // namespace
}  // namespace trelvo2
