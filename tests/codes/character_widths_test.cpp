/*
 * Checks the Shift_JIS width conversions: half to full width, full to half, half-width kana to
 * full, wide blanks to blanks, and the width fold with its byte origins. Each case is written in
 * UTF-8 and turned into Shift_JIS with cp932::fromUtf8. The conversion then runs through
 * onExactBlock, so a read past the input's end is caught, and the result goes back through
 * cp932::toUtf8 for comparison. The in-place blank conversion is wrapped in a copying function so
 * it fits the same string-to-string shape as the others.
 */
#include "codes/character_widths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/cp932.h"
#include "exact_block.h"

namespace trelvo2 {
namespace {

using testing_support::onExactBlock;

// Cases are written in UTF-8 and compared as Shift_JIS.
struct Case {
  const char* in;
  const char* out;
};

using Convert = std::string (*)(std::string_view);

// Each case is converted to Shift_JIS, run on an exact-size block, and converted back, so c.out is
// compared in UTF-8.
void expectAll(Convert convert, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(cp932::toUtf8(onExactBlock(cp932::fromUtf8(c.in), convert)), c.out) << c.in;
  }
}

// The in-place conversion on a copy, for the tables and the exact-block check: the block itself
// is read-only, so the copy is made of exactly its size.
std::string wideBlanksCopy(std::string_view text) {
  // An empty text still gets a one-byte block, while the span passed on stays empty.
  auto block = std::make_unique<char[]>(text.size() + (text.empty() ? 1 : 0));
  std::memcpy(block.get(), text.data(), text.size());
  wideBlanksToBlanks(std::span(block.get(), text.size()));
  return std::string(block.get(), text.size());
}

TEST(HanToZen, WidensKanaLettersAndSymbols) {
  // A voiced mark joins its kana where a combined full-width form exists; otherwise, as for ｳﾞ and
  // ｱﾞ, the mark is kept as a separate character. A lone mark, kanji and control characters pass
  // unchanged.
  expectAll(HanToZen, {
                          {"ｶﾞ", "ガ"},
                          {"ﾊﾟ", "パ"},
                          {"ｳﾞ", "ウ゛"},
                          {"ｱﾞ", "ア゛"},
                          {"ｶﾟ", "キ"},
                          {"ﾞ", "ﾞ"},
                          {"A1 ", "Ａ１　"},
                          {"\\~", "￥￣"},
                          {"ｰ｡｢｣､･ｦｯﾝ", "ー。「」、・ヲッン"},
                          {"漢字\r\n\t", "漢字\r\n\t"},
                          {"az09!?", "ａｚ０９！？"},
                      });
}

TEST(ZenToHan, NarrowsKanaLettersAndSymbols) {
  // Hiragana narrows to half-width katakana as well, voiced forms split into kana and mark, the
  // small and old kana take their nearest half-width letter, and characters with no narrow form
  // stay as they are.
  expectAll(ZenToHan, {
                          {"ガが", "ｶﾞｶﾞ"},
                          {"パ", "ﾊﾟ"},
                          {"ヴ", "ｳﾞ"},
                          {"ヵヶ", "ｶｹ"},
                          {"ヮゎ", "ﾜﾜ"},
                          {"ゐヱ", "ｲｴ"},
                          {"Ａ１", "A1"},
                          {"　", " "},
                          {"。", "｡"},
                          {"゛※", "゛※"},
                          {"刀普潤", "刀普潤"},
                          {"あいうえおアン", "ｱｲｳｴｵｱﾝ"},
                      });
}

TEST(ZenToHan, TakesTheLeadByteAloneBeyondTheKanaCells) {
  // 0x83 0x97 is past ヶ in the katakana row: 0x83 is kept, and 0x97 then leads a pair.
  EXPECT_EQ(onExactBlock(std::string("\x83\x97\x88\x9F"), ZenToHan), "\x83\x97\x88\x9F");
  EXPECT_EQ(onExactBlock(std::string("\x83\x97"
                                     "A"),
                         ZenToHan),
            "\x83\x97"
            "A");
}

TEST(WidthConversions, KeepALoneLeadByteAtTheEnd) {
  const std::string text = "a\x82";
  // 'a' becomes its two-byte wide form while the lone trailing 0x82 is kept as the last byte; the
  // other conversions leave the text unchanged.
  EXPECT_EQ(onExactBlock(text, HanToZen), "\x82\x81\x82");
  EXPECT_EQ(onExactBlock(text, ZenToHan), text);
  EXPECT_EQ(onExactBlock(text, HalfKanaToFull), text);
  EXPECT_EQ(onExactBlock(text, wideBlanksCopy), text);
}

TEST(WidthConversions, RoundTrips) {
  std::string ascii;
  // The printable ASCII range, 0x20 to 0x7E, and the half-width kana bytes, 0xA1 to 0xDD, must
  // come back unchanged after widening and narrowing.
  for (char c = 0x20; c < 0x7F; ++c) ascii.push_back(c);
  std::string kana;
  for (int c = 0xA1; c <= 0xDD; ++c) kana.push_back(static_cast<char>(c));
  for (const std::string& text : {ascii, kana, cp932::fromUtf8("ｶﾞﾊﾟﾀﾞ")}) {
    EXPECT_EQ(ZenToHan(HanToZen(text)), text);
  }
  // ｳﾞ does not round trip, since widening keeps its mark separate, and hiragana comes back as
  // katakana.
  EXPECT_EQ(cp932::toUtf8(ZenToHan(HanToZen(cp932::fromUtf8("ｳﾞ")))), "ｳ゛");
  EXPECT_EQ(cp932::toUtf8(HanToZen(ZenToHan(cp932::fromUtf8("ひらがな")))), "ヒラガナ");
}

TEST(HalfKanaToFull, ConvertsEachCharacterOnItsOwn) {
  // Unlike HanToZen, a following voiced mark is never joined; letters, digits and blanks stay
  // narrow.
  expectAll(HalfKanaToFull, {
                                {"ｶﾞ", "カ゛"},
                                {"ﾊﾟｰ｡｢", "ハ゜ー。「"},
                                {"abc 1", "abc 1"},
                                {"ｦｧｯﾝ", "ヲァッン"},
                                {"", ""},
                            });
}

TEST(WideBlanksToBlanks, ReplacesWholeCharactersOnly) {
  expectAll(wideBlanksCopy, {
                                {"a　b", "a  b"},
                                {"　　　", "      "},
                                {"刀@", "刀@"},
                            });
}

TEST(FoldWidths, NarrowsLettersAndDigitsWidensKanaKeepsSymbols) {
  // Full-width letters and digits narrow, half-width kana widen with voiced marks joined, and
  // symbols keep their width in either form.
  expectAll([](std::string_view text) { return foldWidths(text); },
            {
                {"Ａｚ０９", "Az09"},
                {"ｶﾞｷﾊﾟｰ", "ガキパー"},
                {"（）［］＊", "（）［］＊"},
                {"()[]*ｱ-ﾝ", "()[]*ア-ン"},
                {"漢字かな\r\n", "漢字かな\r\n"},
                {"ソ表Ａ｡ｶ１ｰ", "ソ表A｡カ1ー"},
            });
}

TEST(FoldWidths, TellsWhereEachByteCameFrom) {
  std::vector<std::size_t> origins;
  // ｶﾞ (two bytes) becomes ガ (two), Ａ (two) becomes A (one).
  EXPECT_EQ(foldWidths(cp932::fromUtf8("ｶﾞＡb"), &origins), cp932::fromUtf8("ガAb"));
  // One entry per output byte gives the input offset it came from: both bytes of ガ from 0, A from
  // 2, b from 4; the last entry, 5, is the input's length.
  EXPECT_EQ(origins, (std::vector<std::size_t>{0, 0, 2, 4, 5}));
}

}  // namespace
}  // namespace trelvo2
