// Regular expressions on Shift_JIS lines: what matches, replacements, and refused patterns.
#include "search/regex_search.h"

#include <gtest/gtest.h>

#include "core/cp932.h"
#include "core/error.h"

namespace trelvo2 {
namespace {

// Patterns, lines and results are written in UTF-8 and used as Shift_JIS.
struct MatchCase {
  const char* name;
  const char* pattern;
  const char* line;
  // Passed to Regex with the pattern; the table shows folding joining case, width and half-width
  // kana forms.
  bool fold;
  // Whether matchesLine is expected to find the pattern anywhere in the line.
  bool matches;
};

// Prints only the case's name for the parameter in failure messages.
void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << c.name;
}

class RegexMatchTable : public testing::TestWithParam<MatchCase> {};

TEST_P(RegexMatchTable, MatchesWholeCharacters) {
  const MatchCase& c = GetParam();
  // Pattern and line both become Shift_JIS, so a trail byte such as the 0x5C of 表 is among the
  // bytes the engine sees.
  const Regex regex(cp932::fromUtf8(c.pattern), c.fold);
  EXPECT_EQ(regex.matchesLine(cp932::fromUtf8(c.line)), c.matches);
}

// For DotTakesDoubleByteWhole, 漢 is two bytes that one dot takes together, so ^.$ matches and ^..$
// does not; folding is what lets full-width kana and narrow digits meet the half-width and wide
// ranges.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegexMatchTable,
    testing::Values(
        // 表 and ソ end in 0x5C, ポ in 0x7C, ア in 0x41: none of those trail bytes stands alone.
        MatchCase{"TrailBackslashIsNoBackslash", R"(\\)", "表ソ", false, false},
        MatchCase{"BackslashItself", R"(\\)", R"(a\b)", false, true},
        MatchCase{"TrailBarIsNoBar", R"(\|)", "ポ", false, false},
        MatchCase{"TrailLetterIsNoLetter", "A", "ア", false, false},
        MatchCase{"PatternTrailByteIsLiteral", "表示", "表示する", false, true},
        MatchCase{"DotTakesDoubleByteWhole", "^.$", "漢", false, true},
        MatchCase{"TwoDotsNeedTwoCharacters", "^..$", "漢", false, false},
        MatchCase{"HalfKanaRange", "^[ｱ-ﾝ]+$", "ｶﾀｶﾅ", false, true},
        MatchCase{"HalfKanaRangeNotFullUnfolded", "[ｱ-ﾝ]", "カタカナ", false, false},
        MatchCase{"HalfKanaRangeFullFolded", "^[ｱ-ﾝ]+$", "カタカナ", true, true},
        MatchCase{"VoicedHalfKanaFolded", "ガ", "ｶﾞ", true, true},
        MatchCase{"Hiragana", "^[ぁ-ん]+$", "ひらがな", false, true},
        MatchCase{"HiraganaNotKatakana", "[ぁ-ん]", "カタカナ", false, false},
        MatchCase{"Kanji", "^[亜-龠]+$", "漢字", false, true},
        MatchCase{"KanjiNotKana", "[亜-龠]", "かなカナ", false, false},
        MatchCase{"WideDigits", "^[０-９]+$", "２０２６", false, true},
        MatchCase{"WideDigitsNotNarrowUnfolded", "[０-９]", "2026", false, false},
        MatchCase{"WideDigitsNarrowFolded", "^[０-９]+$", "2026", true, true},
        MatchCase{"CaseFolded", "abc", "xABCx", true, true},
        MatchCase{"CaseUnfolded", "abc", "xABCx", false, false},
        MatchCase{"WideLettersFolded", "ａｂｃ", "ABC", true, true},
        MatchCase{"WideLettersUnfolded", "ａｂｃ", "abc", false, false},
        MatchCase{"StartAnchor", "^b", "ab", false, false},
        MatchCase{"EndAnchor", "b$", "ab", false, true},
        MatchCase{"EmptyLineAnchors", "^$", "", false, true}));

struct ReplaceCase {
  const char* name;
  const char* pattern;
  const char* replacement;
  const char* line;
  bool fold;
  // The whole output after the kept prefix, in UTF-8.
  const char* expected;
  // What replaceLine returns: the number of matches replaced.
  std::size_t count;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
  *os << c.name;
}

class RegexReplaceTable : public testing::TestWithParam<ReplaceCase> {};

TEST_P(RegexReplaceTable, ReplacesEveryMatch) {
  const ReplaceCase& c = GetParam();
  const Regex regex(cp932::fromUtf8(c.pattern), c.fold);
  // Starting out with bytes shows that replaceLine appends to out rather than clearing it.
  std::string out = "kept";
  EXPECT_EQ(regex.replaceLine(cp932::fromUtf8(c.line),
                              RegexReplacement(cp932::fromUtf8(c.replacement)), out),
            c.count);
  EXPECT_EQ(cp932::toUtf8(out), std::string("kept") + c.expected);
}

// Traced for a* on baac: an empty match at 0 gives -, b is copied, aa at 1 gives -, an empty match
// at 3 right after it gives -, c is copied and the end gives -, four in all;
// FoldedKeepsOriginalBytes shows & inserting the line's own bytes, not folded ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegexReplaceTable,
    testing::Values(
        ReplaceCase{"GroupsSwapped", R"((\w+)@(\w+))", R"(\2@\1)", "ab@cd", false, "cd@ab", 1},
        ReplaceCase{"AmpersandIsMatch", "か", "[&]", "かきかく", false, "[か]き[か]く", 2},
        ReplaceCase{"BackslashZeroIsMatch", "き+", R"(<\0>)", "かききく", false, "か<きき>く", 1},
        ReplaceCase{"EscapedAmpersandAndBackslash", "x", R"(\&\\)", "x", false, R"(&\)", 1},
        ReplaceCase{"OtherBackslashStays", "x", R"(\n)", "x", false, R"(\n)", 1},
        ReplaceCase{"TrailBackslashBeforeDigit", "x", "表1", "x", false, "表1", 1},
        ReplaceCase{"UnmatchedGroupGivesNothing", "(a)|b", R"(<\1>)", "b", false, "<>", 1},
        ReplaceCase{"EmptyMatchAdvancesOneCharacter", "x*", "-", "あb", false, "-あ-b-", 3},
        ReplaceCase{"EmptyMatchAfterMatch", "a*", "-", "baac", false, "-b--c-", 4},
        ReplaceCase{"FoldedKeepsOriginalBytes", "ｶﾞ", "[&]", "ガｶﾞが", true, "[ガ][ｶﾞ]が", 2},
        ReplaceCase{"FoldedGroupsKeepOriginalBytes", "(ａ)(1)", R"(\2\1)", "A１", true, "１A", 1},
        ReplaceCase{"NoMatchCopiesLine", "z", "-", "表ソ", false, "表ソ", 0}));

TEST(RegexErrors, BadPatternIsRefusedWithTheEnginesReason) {
  try {
    // a(b leaves a group open, so constructing the Regex must throw.
    const Regex regex("a(b", true);
    FAIL() << "compiled";
  } catch (const InputError& e) {
    const std::string message = e.what();
    // The message starts with the fixed kRegexSyntaxError text and goes on with the engine's own
    // reason, hence the longer size.
    ASSERT_TRUE(message.starts_with(kRegexSyntaxError)) << message;
    EXPECT_GT(message.size(), kRegexSyntaxError.size());
  }
}

// The engine sees that (a*)*b needs a "b" the line lacks and answers at once; (a*)*[^a] needs
// only some other byte, so it backtracks until the limit stops it.
TEST(RegexErrors, EndlessBacktrackingStopsAtTheLimit) {
  // 2^20 bytes, 1,048,576 a's, with no other byte.
  const std::string line(1 << 20, 'a');
  // This one must answer false without throwing.
  EXPECT_FALSE(Regex("(a*)*b", false).matchesLine(line));
  const Regex regex("(a*)*[^a]", false);
  try {
    (void)regex.matchesLine(line);
    FAIL() << "finished";
  } catch (const InputError&) {
    FAIL() << "taken for a bad pattern";
  } catch (const Error& e) {
    // The limit's message is exactly kRegexTooComplex, with nothing added.
    EXPECT_EQ(std::string(e.what()), kRegexTooComplex);
  }
}

}  // namespace
}  // namespace trelvo2
