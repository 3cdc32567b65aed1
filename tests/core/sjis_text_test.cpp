// Shift_JIS boundaries, CP932 conversion, phrase search, line split and typed numbers.
#include <gtest/gtest.h>

#include <string>

#include "core/cp932.h"
#include "core/error.h"
#include "core/int_text.h"
#include "core/line_list.h"
#include "core/phrase.h"
#include "core/sjis.h"

namespace trelvo2 {
namespace {

TEST(Sjis, CharacterBoundaries) {
  const std::string s = "a\x82\xa0\x81\r\x95\x5c";  // a, あ, lone lead before CR, 表
  EXPECT_EQ(sjis::charLength(s, 0), 1u);
  EXPECT_EQ(sjis::charLength(s, 1), 2u);
  EXPECT_EQ(sjis::charLength(s, 3), 1u);  // CR is never a trail byte
  EXPECT_EQ(sjis::charLength(s, 5), 2u);
  EXPECT_EQ(sjis::charStartAt(s, 2), 1u);
  EXPECT_EQ(sjis::charStartAt(s, 6), 5u);
  EXPECT_EQ(sjis::charLength("\x82", 0), 1u);  // lead byte at the very end
  // Runs of bytes that may lead are walked from the last byte that cannot.
  const std::string leads = "a\x81\x81\x81\x81\x88\x9f\x88\x9f";  // a, 2 x 81 81, 2 x 88 9F
  for (std::size_t pos : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
    EXPECT_EQ(sjis::charStartAt(leads, pos), pos - (pos + 1) % 2) << pos;
  EXPECT_EQ(sjis::charStartAt(leads, 9), 9u);
}

TEST(Sjis, UpperCaseKeepsLengthsAndTrailBytes) {
  // ａ (82 81) and ｚ (82 9A) become Ａ (82 60) and Ｚ (82 79); 83 61 (ャ) has a trail byte 'a'.
  EXPECT_EQ(sjis::toUpper("az\x82\x81\x82\x9a\x83\x61"
                          "b"),
            "AZ\x82\x60\x82\x79\x83\x61"
            "B");
}

TEST(Cp932, ViewHasOneUnitPerCharacterAndComesBackExactly) {
  const std::string bytes(
      "a\t\x82\xa0\xb1\r\n"           // a TAB あ ｱ CR LF
      "\x80\xa0\xfd\xfe\xff\x85\x40"  // unmapped singles and an unassigned pair
      "\x87\x9a\xfa\x5b\x81\xe6"      // one code point, three spellings
      "\r\x00\x7f\x95\x5c\x81",       // lone CR, NUL, DEL, 表, lone lead at the end
      26);
  const std::u16string view = cp932::toView(bytes);
  ASSERT_EQ(view.size(), 19u);
  EXPECT_EQ(view[2], u'あ');
  EXPECT_EQ(view[3], u'ｱ');
  EXPECT_EQ(view[4], u'\n');
  EXPECT_EQ(view[11], u'∵');
  EXPECT_EQ(view[12], u'∵');
  EXPECT_EQ(view[13], u'∵');
  EXPECT_EQ(view[14], u'\u240d');
  EXPECT_EQ(view[15], u'\u2400');
  EXPECT_EQ(view[17], u'表');
  for (int i : {5, 6, 7, 8, 9, 10, 18}) EXPECT_GE(view[i], 0xE758) << i;
  // Stand-ins and control pictures map back to their exact bytes.
  EXPECT_EQ(cp932::fromView(view.substr(0, 11)), bytes.substr(0, 14));
  EXPECT_EQ(cp932::fromView(view.substr(14)), bytes.substr(20));
  // A code point with several spellings is typed in the converter's preferred one.
  EXPECT_EQ(cp932::fromView(u"∵"), "\x81\xe6");
}

// Copied or converted text keeps its control characters: DEL is U+007F, not SUB.
TEST(Cp932, ControlBytesAreThemselves) {
  for (int b = 0; b < 0x80; ++b) {
    if (b >= 0x20 && b != 0x7F) continue;
    const std::string bytes(1, static_cast<char>(b));
    EXPECT_EQ(cp932::decode(bytes), std::u16string(1, static_cast<char16_t>(b))) << b;
    EXPECT_EQ(cp932::encode(std::u16string(1, static_cast<char16_t>(b))), bytes) << b;
  }
  EXPECT_EQ(cp932::toUtf8("a\x7f\x1a"), "a\x7f\x1a");
}

TEST(Cp932, TextsCp932CannotHoldBecomeQuestionMarks) {
  EXPECT_EQ(cp932::fromUtf8("é😀表"), "??\x95\x5c");
  EXPECT_EQ(cp932::encode(u"a\r\nb"), "a\r\nb");
  EXPECT_EQ(cp932::fromView(u"a\nb"), "a\r\nb");
  EXPECT_EQ(cp932::toUtf8("\x95\x5c\x8e\xa6"), "表示");
}

TEST(LineSplit, BreaksNulAndJoin) {
  EXPECT_EQ(splitLines("a\rb\r\nc\n\rd\r\n"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
  EXPECT_EQ(splitLines(std::string("a\nb\0c\nd", 7)), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(splitLines("").empty());
  EXPECT_EQ(splitLines("\r\n"), (std::vector<std::string>{""}));
  EXPECT_EQ(joinLines(splitLines("a\rb")), "a\r\nb\r\n");
  EXPECT_EQ(joinLines({}), "");
}

TEST(Phrase, MatchesOnlyAtCharacterStarts) {
  // The trail byte 0x61 ('a') of ャ (83 61) must not start a match.
  const std::string text =
      "\x83\x61"
      "b a"
      "b\x83\x61"
      "b";
  EXPECT_EQ(findPhrase(text, "ab"), 4u);
  EXPECT_EQ(findPhrase(text, "ab", 5), std::string::npos);
  EXPECT_EQ(findPhrase(text, ""), std::string::npos);
  // 0x81 0x40 formed by the trail byte 81 of 88 81 and a following '@' is no full-width blank.
  EXPECT_EQ(findPhrase("\x88\x81@\x81\x40", "\x81\x40"), 3u);
}

TEST(Phrase, ReplaceEveryOccurrence) {
  struct Row {
    std::string text, phrase, replacement;
    CaseMode mode;
    std::string expected;
    std::size_t count;
  };
  const Row rows[] = {
      {"aaaa", "aa", "b", CaseMode::Sensitive, "bb", 2},
      {"xAbyab", "ab", "Q", CaseMode::Sensitive, "xAbyQ", 1},
      {"xAbyab", "aB", "q", CaseMode::Ignore, "xqyq", 2},
      {"\x82\x60\x82\x81", "\x82\x81", "z", CaseMode::Ignore, "zz", 2},  // Ａ and ａ
      {"\x83\x61"
       "a",
       "a", "-", CaseMode::Sensitive, "\x83\x61-", 1},
      {"abc", "", "x", CaseMode::Sensitive, "abc", 0},
  };
  for (const Row& row : rows) {
    ReplaceCount copied;
    EXPECT_EQ(replacedCopy(row.text, row.phrase, row.replacement, copied, row.mode), row.expected)
        << row.text;
    EXPECT_EQ(copied.count, row.count) << row.text;
    // In the text's own storage (every replacement here is no longer than its phrase).
    std::string inPlace = row.text;
    EXPECT_EQ(replaceInPlace(inPlace, row.phrase, row.replacement, row.mode).count, row.count);
    EXPECT_EQ(inPlace, row.expected) << row.text;
    if (row.mode == CaseMode::Sensitive) {
      std::string deleted = row.text;
      EXPECT_EQ(deleteEvery(deleted, row.phrase), row.count) << row.text;
      EXPECT_EQ(deleted, replacedCopy(row.text, row.phrase, "", copied)) << row.text;
    }
  }
}

TEST(IntText, ReadsTypedNumbers) {
  struct Row {
    const char* text;
    std::optional<int> value;
  };
  const Row rows[] = {
      {"42", 42},
      {"  -7", -7},
      {"+3", 3},
      {"$10", 16},
      {"x1f", 31},
      {"0X1F", 31},
      {"-0x10", -16},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"12 ", std::nullopt},
      {"1a", std::nullopt},
      {"$", std::nullopt},
      {"-", std::nullopt},
      {"0x", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(parseInt(row.text), row.value) << row.text;
  EXPECT_EQ(strToIntDef("abc", 5), 5);
  try {
    strToInt("\x82\x50x");  // １x
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "'１x' は整数ではありません");
  }
}

}  // namespace
}  // namespace trelvo2

namespace trelvo2 {
namespace {

// Every CR and every LF in a CR LF pair, read the slow way.
bool onlyCrLfByBytes(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n')) return false;
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
  }
  return true;
}

TEST(LineBreaks, OnlyCrLfBreaks) {
  for (const std::string s :
       {"", "a", "\r\n", "a\r\nb", "\r", "\n", "a\rb", "a\nb", "\n\r", "a\r\r\n", "\r\n\n"}) {
    EXPECT_EQ(hasOnlyCrLfBreaks(s), onlyCrLfByBytes(s)) << testing::PrintToString(s);
  }
  // Across the scan's blocks: a lone break anywhere in a long text, at the block edges too.
  std::string longText;
  while (longText.size() < 200000) longText += "abc\r\n";
  EXPECT_TRUE(hasOnlyCrLfBreaks(longText));
  for (std::size_t at :
       {std::size_t{0}, std::size_t{65535}, std::size_t{65536}, longText.size() - 1}) {
    for (char c : {'\r', '\n'}) {
      std::string s = longText;
      s[at] = c;
      EXPECT_EQ(hasOnlyCrLfBreaks(s), onlyCrLfByBytes(s)) << at << " " << int(c);
    }
  }
}

}  // namespace
}  // namespace trelvo2
