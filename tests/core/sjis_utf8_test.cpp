// The one conversion of Shift_JIS into UTF-8: whole, in pieces, and for messages.
#include "core/sjis_utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"

namespace trelvo2 {
namespace {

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

// Messages take the documents' conversion: bytes without a Unicode form read U+FFFD there too.
TEST(SjisToUtf8, IsTheConversionOfMessages) {
  for (const std::string& bytes : {std::string("a\x80\xA0\xFD\x82"), cp932::fromUtf8("表ソ①ｱ"),
                                   std::string("\x82\r\n\x00\x7F", 5)}) {
    EXPECT_EQ(cp932::toUtf8(bytes), sjisToUtf8(bytes).bytes);
  }
}

}  // namespace
}  // namespace trelvo2
