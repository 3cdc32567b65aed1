/*
 * Tests the transfer decoders for Base64, uuencode and BinHex, and the JIS mail header decoder.
 * Each transfer decoder has a form returning a string and a form that writes pieces to a TextSink.
 * expectAll runs both forms over the same cases and requires the same bytes. Large inputs check
 * that megabyte results come out whole and, through the sink, in several writes. The mail header
 * decoder is also compared with a plain model of its rule on random texts, and checked for
 * progress reports and stopping.
 */
#include "codes/jconvert_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "codes/jconvert_mail_header.h"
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

using Decoder = std::string (*)(std::string_view);
using DecoderTo = void (*)(std::string_view, TextSink&);

// The pieces a decoder hands over, joined; how many there were.
class Pieces : public TextSink {
 public:
  // Every write counts, including an empty one, so count measures calls, not bytes.
  void write(std::string_view bytes) override {
    joined.append(bytes);
    ++count;
  }
  std::string joined;
  std::size_t count = 0;
};

// Both forms of a decoder give the same bytes, the one in pieces ending with a write of its own.
void expectAll(Decoder decode, DecoderTo decodeTo, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(onExactBlock(c.in, decode), c.out) << c.name;
    // A decoder with no sink form passes nullptr and is checked only through its returned string.
    if (!decodeTo) continue;
    Pieces pieces;
    onExactBlock(c.in, [&](std::string_view in) { decodeTo(in, pieces); });
    EXPECT_EQ(pieces.joined, c.out) << c.name;
    // This holds in the empty cases too, where joined stays empty.
    EXPECT_GE(pieces.count, 1u) << c.name;
  }
}

// Results of several megabytes, which the decoders' output reaches a step at a time.
TEST(Decoders, LargeTextsDecodeWhole) {
  // Four Base64 characters give three bytes, so 400,000 groups give 1.2 MB. In "#04)#" the length
  // character '#' announces 3 bytes, carried by one group of four.
  constexpr std::size_t kGroups = 400'000;
  EXPECT_EQ(onExactBlock(repeated("QUJD", kGroups), DecodeBase64), repeated("ABC", kGroups));
  EXPECT_EQ(onExactBlock(repeated("#04)#\r\n", kGroups), DecodeUu), repeated("ABC", kGroups));
  EXPECT_EQ(onExactBlock(":" + repeated("-#-#", kGroups) + ":", DecodeBinHex),
            repeated("\x30\x23\x02", kGroups));
}

// A result of several megabytes handed over in pieces of a bounded size.
TEST(Decoders, LargeResultsGoToTheSinkInPieces) {
  // A million groups make 3 MB for each decoder; the check on count shows the sink receives
  // several writes, not one at the end.
  constexpr std::size_t kGroups = 1'000'000;
  const struct {
    std::string in;
    DecoderTo decodeTo;
    std::string group;
  } rows[] = {
      {repeated("QUJD", kGroups), DecodeBase64To, "ABC"},
      {repeated("#04)#\r\n", kGroups), DecodeUuTo, "ABC"},
      {":" + repeated("-#-#", kGroups) + ":", DecodeBinHexTo, "\x30\x23\x02"},
  };
  for (const auto& row : rows) {
    Pieces pieces;
    onExactBlock(row.in, [&](std::string_view in) { row.decodeTo(in, pieces); });
    EXPECT_EQ(pieces.joined, repeated(row.group, kGroups));
    EXPECT_GE(pieces.count, 3u);  // 3 MB in pieces of about 1 MB
  }
}

TEST(DecodeBase64, DecodesGroupsAndPadding) {
  // Padding does not end decoding. A group cut after two or three characters still yields one or
  // two bytes, and one leftover character yields none. A character outside the alphabet counts as
  // 0, so "QU*D" gives 'A', '@' and 0x03.
  expectAll(DecodeBase64, DecodeBase64To,
            {
                {"three bytes", "QUJD\r\n", "ABC"},
                {"two pads", "QQ==", "A"},
                {"one pad", "QUI=", "AB"},
                {"padding does not end", "QQ==QQ==", "AA"},
                {"empty", "", ""},
                {"lines", "QUJD\r\nREVG\r\n", "ABCDEF"},
                {"group across a break", "QU\r\nJD", "ABC"},
                {"cut after two", "QUJDQQ", "ABCA"},
                {"cut after three", "QUJDQUI", "ABCAB"},
                {"cut after one", "QUJDQ", "ABC"},
                {"foreign counts 0", "QU*D", "A@\x03"},
            });
}

TEST(DecodeUu, DecodesDataLines) {
  // Each "!!!!" (values 1 1 1 1) gives 0x04 0x10 0x41.
  const std::string line45 = "M" + std::string(60, '!') + "\r\n";
  // An 'M' line announces 45 bytes in 60 characters, that is 15 groups of three; two such lines
  // make these 90 bytes.
  std::string bytes90;
  for (int k = 0; k < 30; ++k) bytes90 += "\x04\x10\x41";
  // The length character caps the bytes taken, even in the middle of a group. A line longer than
  // its count still gives one byte per group. A short group ends at its break, with missing values
  // taken as 0, so "\"04" gives 'A' and '@'. Values above 63, such as 'a', are used as they are.
  expectAll(DecodeUu, DecodeUuTo,
            {
                {"one group", "#04)#\r\n", "ABC"},
                {"grave line adds nothing", "#04)#\r\n`\r\n", "ABC"},
                {"two lines of 45", line45 + line45, bytes90},
                {"one byte due", "!04)#\r\n", "A"},
                {"overlong line gives a byte a group", "!04)#04)#\r\n", "AA"},
                {"short group ends at the break", "\"04\r\n#04)#\r\n", "A@ABC"},
                {"cut by the end", "#04", "A@\x00"s},
                {"values not reduced", "#abcd\r\n", "\x04\x30\xC4"s},
                {"empty", "", ""},
            });
}

TEST(DecodeBinHex, DecodesTheCharacterLayer) {
  // "!" is 0, "\"" 1, "#" 2; values 0 1 2 3 give the bytes 0x00 0x10 0x83.
  expectAll(DecodeBinHex, DecodeBinHexTo,
            {
                {"empty stream", "::", ""},
                {"one group", ":!\"#$:", "\x00\x10\x83"s},
                {"colon third", ":!\":ABC", "\x00"s},
                {"colon fourth", ":!\"#:", "\x00\x10"s},
                {"break before the fourth", ":!\"#\r\n$:", "\x00\x10\x83"s},
                {"announcement line skipped",
                 "(This file must be converted with BinHex 4.0)\r\n:!\"#$:", "\x00\x10\x83"s},
                {"cut by the end", ":!\"#", "\x00\x10"s},
                {"blank ends", ":!\" #", "\x00"s},
                {"empty text", "", ""},
            });
}

TEST(DecodeMailHeader, DecodesEncodedWords) {
  // No sink form exists here. Each decoded word is followed by ESC ( J, the opening matches in
  // either case, and a word whose decoding forms a new opening is decoded again.
  expectAll(DecodeMailHeader, nullptr,
            {
                {"lower case opening",
                 "Subject: =?iso-2022-jp?B?GyRCJCIbKEI=?=", "Subject: \x1B$B\x24\x22\x1B(B\x1B(J"},
                {"blank between two words kept",
                 "=?ISO-2022-JP?B?QQ==?= =?ISO-2022-JP?B?Qg==?=", "A\x1B(J B\x1B(J"},
                {"no terminator", "=?ISO-2022-JP?B?abc", "abc"},
                {"earlier ?= ignored", "x?=\r\n=?ISO-2022-JP?B?QQ==?=y", "x?=\r\nA\x1B(Jy"},
                {"other charset stays", "=?UTF-8?B?QQ==?=", "=?UTF-8?B?QQ==?="},
                {"no word", "plain", "plain"},
                {"opening made by erasing one", "=?ISO-2=?ISO-2022-JP?B?022-JP?B?QQ", "QQ"},
                {"decoded word is read again",
                 "=?ISO-2022-JP?B?PT9JU08tMjAyMi1KUD9CP1FRPT0/PQ==?=", "A\x1B(J\x1B(J"},
            });
}

// The decoder as its rule is worded: find the first opening in the whole changed text, take it
// out, replace what lies up to the next "?=" from there, and start again.
std::string mailHeaderModel(std::string text) {
  const std::string opening = "=?ISO-2022-JP?B?";
  for (;;) {
    // Upper-casing only ASCII letters keeps each byte in place, so offsets found in the copy hold
    // for the text.
    std::string upper = text;
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    const std::size_t word = upper.find(opening);
    if (word == std::string::npos) return text;
    text.erase(word, opening.size());
    // The search for "?=" starts where the opening was, after it is erased, so a "?=" earlier in
    // the text never counts.
    const std::size_t end = text.find("?=", word);
    // Without a terminator only the opening goes and the rest stays; the next round looks for
    // another opening.
    if (end != std::string::npos) {
      // The next round searches the whole text again, including the bytes just inserted.
      text.replace(word, end + 2 - word, DecodeBase64(text.substr(word, end - word)) + "\x1B(J");
    }
  }
}

TEST(DecodeMailHeader, AgreesWithItsRuleOnPiecesOfWords) {
  const std::vector<std::string> pieces = {"=?ISO-2022-JP?B?",
                                           "=?iso-2022-jp?b?",
                                           "?=",
                                           "?",
                                           "=",
                                           "QQ==",
                                           "Pz0=",
                                           "Pw==",
                                           "PT9JU08tMjAyMi1KUD9CPw==",
                                           "PT9JU08tMjAyMg==",
                                           "=?ISO-20",
                                           "22-JP?B?",
                                           "x",
                                           "\r\n"};
  // A fixed seed makes the 3000 texts the same on every run, so a failure repeats. Each text joins
  // 0 to 11 pieces.
  std::mt19937 random(26);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (auto n = random() % 12; n > 0; --n) text += pieces[random() % pieces.size()];
    EXPECT_EQ(onExactBlock(text, [](std::string_view t) { return DecodeMailHeader(t); }),
              mailHeaderModel(text))
        << text;
  }
}

// Progress is told in steps of the text read, up to its whole size; a stop ends the decoding.
TEST(DecodeMailHeader, TellsProgressAndStopsWhenAsked) {
  // 200,000 lines of 26 bytes give 5.2 MB, enough for several progress reports.
  const std::string text = repeated("=?ISO-2022-JP?B?QQ==?= x\r\n", 200'000);
  std::vector<std::size_t> told;
  const auto all = DecodeMailHeader(text, [&](std::size_t read, std::size_t total) {
    EXPECT_EQ(total, text.size());
    told.push_back(read);
    return true;
  });
  ASSERT_TRUE(all);
  EXPECT_EQ(*all, DecodeMailHeader(text));
  ASSERT_GE(told.size(), 3u);
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_EQ(told.back(), text.size());
  int calls = 0;
  // The callback says go on once, then stop, so the decoding returns no value. Exactly two calls
  // show that it stops at the first refusal.
  EXPECT_FALSE(DecodeMailHeader(text, [&](std::size_t, std::size_t) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace trelvo2
