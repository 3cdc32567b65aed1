// The lines a regular expression matches, found over the whole text: the same lines as the engine
// run on each line alone, also where a plain literal is found on a trail byte.
#include "search/matched_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/line_list.h"
#include "search/regex_screen.h"
#include "search/regex_search.h"

namespace trelvo2 {
namespace {

// literal is the result isPlainLiteral is expected to give for the pattern once converted to
// Shift_JIS.
struct LiteralCase {
  const char* name;
  const char* pattern;  // UTF-8, used as Shift_JIS
  bool literal;
};

void PrintTo(const LiteralCase& c, std::ostream* os) {
  *os << c.name;
}

class PlainLiteralTable : public testing::TestWithParam<LiteralCase> {};

TEST_P(PlainLiteralTable, KnowsWhatMatchesItsOwnBytes) {
  const LiteralCase& c = GetParam();
  EXPECT_EQ(isPlainLiteral(cp932::fromUtf8(c.pattern)), c.literal);
}

// The trail bytes of 表 and ポ equal the backslash and the bar yet the pattern still counts as
// literal; an empty pattern, a tab, and any pattern with a metacharacter do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainLiteralTable,
    testing::Values(LiteralCase{"Letters", "the", true},
                    LiteralCase{"Punctuation", "a-b, c=d #1 'e' <f>", true},
                    LiteralCase{"TrailBackslashAndBar", "表ポ", true},
                    LiteralCase{"HalfWidthKatakana", "ｶﾅ", true}, LiteralCase{"Empty", "", false},
                    LiteralCase{"Dot", "a.b", false}, LiteralCase{"Escape", "a\\.b", false},
                    LiteralCase{"Class", "th[a-z]", false}, LiteralCase{"Bar", "a|b", false},
                    LiteralCase{"Interval", "a{2}", false}, LiteralCase{"Anchor", "^the", false},
                    LiteralCase{"Tab", "a\tb", false}));

struct LinesCase {
  const char* name;
  std::string pattern;
  bool fold;
  std::string text;
  std::size_t matched;  // lines the engine matches
};

void PrintTo(const LinesCase& c, std::ostream* os) {
  *os << c.name;
}

class MatchedLinesTable : public testing::TestWithParam<LinesCase> {};

TEST_P(MatchedLinesTable, AreTheLinesTheEngineMatches) {
  const LinesCase& c = GetParam();
  // fold goes to the engine unchanged, and the same Regex serves both the reference and
  // MatchedLines.
  const Regex regex(c.pattern, c.fold);
  std::vector<MatchedLines::Line> expected;
  // The reference runs the engine on each line alone, lines ending only at CR LF; a lone CR or LF
  // stays inside a line, so "a\rb\r\na\nab\r\nab\r" splits into "a\rb", "a\nab" and "ab\r", and
  // "ab" matches the last two.
  for (std::size_t start = 0; start < c.text.size();) {
    const std::size_t bytesEnd = crLfLineEnd(c.text, start);
    if (regex.matchesLine(std::string_view(c.text).substr(start, bytesEnd - start))) {
      expected.push_back({start, bytesEnd});
    }
    // Skip the two-byte break; a text ending in CR LF gets no empty line after it, which is why
    // "^$" matches once in "a\r\n\r\nb\r\n".
    start = bytesEnd == c.text.size() ? bytesEnd : bytesEnd + 2;
  }
  // Checks the table's count, so a wrong reference fails here before MatchedLines is compared with
  // it.
  ASSERT_EQ(expected.size(), c.matched);
  MatchedLines matched(c.text, regex);
  std::vector<MatchedLines::Line> found;
  // next returns the first matched line at or after start, or nothing when none is left; the loop
  // steps past each line's break the same way the reference does.
  for (std::size_t start = 0; const auto line = matched.next(start);) {
    found.push_back(*line);
    start = line->bytesEnd == c.text.size() ? line->bytesEnd : line->bytesEnd + 2;
  }
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    // Lines are compared by start and bytesEnd, and bytesEnd stops before the CR LF.
    EXPECT_EQ(found[i].start, expected[i].start) << i;
    EXPECT_EQ(found[i].bytesEnd, expected[i].bytesEnd) << i;
  }
}

// 0x82 0x74 is one character, so "the" after 0x82 starts on its trail byte; 0x82 before a byte
// that cannot trail stands alone. 0x95 0x5C is 表, 0x83 0x7C ポ.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchedLinesTable,
    testing::Values(
        LinesCase{"Literal", "the", false, "the cat\r\nno\r\nbathe\r\nTHE", 2},
        LinesCase{"LiteralOnATrailByte", "the", false, "\x82the\r\n\x82\x82the\r\nx\x82the", 1},
        LinesCase{"LiteralAfterALoneLead", "1", false,
                  "\x82"
                  "1\r\n\x82\x82"
                  "1\r\n\x82\x31",
                  3},
        LinesCase{"LiteralFoundAgainAfterATrailByte", "the", false,
                  "\x82the \x82the \x82\x82\x82the\r\n\x82the \x82\x82the", 1},
        LinesCase{"EscapedBackslashNotATrail", "\\\\", false, "\x95\x5C\r\na\x5C\r\n\x83\x7C", 1},
        LinesCase{"DoubleByteLiteralOnATrail", "\x95\x5C", false,
                  "\x82\x95\x5C\r\n\x95\x5C\r\n\x95\x95\x5C", 1},
        LinesCase{"LiteralBesideLoneBreaks", "ab", false, "a\rb\r\na\nab\r\nab\r", 2},
        LinesCase{"LastLineWithoutBreak", "end", false, "x\r\nthe end", 1},
        LinesCase{"Class", "th[a-z]", false, "the\r\nth1\r\n\x82the", 1},
        LinesCase{"EmptyLineAnchors", "^$", false, "a\r\n\r\nb\r\n", 1},
        LinesCase{"Folded", "the", true, "THE\r\n\x82\x73\x82\x88\x82\x85\r\nth", 2},
        LinesCase{"FoldedLiteralOnATrailByte", "the", true, "\x82the\r\n\x82\x82the\r\nx\x82tHe",
                  1}));

}  // namespace
}  // namespace trelvo2
