// The bytes every match of a pattern must hold, and the lines screened by them: a line that
// matches is never passed over.
#include "search/regex_screen.h"

#include <gtest/gtest.h>

#include "core/cp932.h"
#include "core/line_list.h"
#include "search/regex_search.h"

namespace trelvo2 {
namespace {

// Patterns and bytes are written in UTF-8 and used as Shift_JIS.
struct ScreenCase {
  // Shown for the case by PrintTo below, in place of the whole struct.
  const char* name;
  const char* pattern;
  bool fold;
  // The bytes requiredBytes should give; empty where the table expects no run at all, as for
  // ab|cd, whose two matches share no byte.
  const char* required;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

class RequiredBytesTable : public testing::TestWithParam<ScreenCase> {};

TEST_P(RequiredBytesTable, HoldsWhatEveryMatchHolds) {
  const ScreenCase& c = GetParam();
  // Both sides pass through fromUtf8, so the comparison is of Shift_JIS bytes, not of UTF-8.
  EXPECT_EQ(requiredBytes(cp932::fromUtf8(c.pattern), c.fold), cp932::fromUtf8(c.required));
}

// Traced for a.bcd+e: the runs every match holds are a, bcd (d+ needs at least one d) and e, and
// the longest, bcd, is expected; for abc? the optional c leaves ab.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredBytesTable,
    testing::Values(ScreenCase{"Literal", "the", false, "the"},
                    ScreenCase{"PrefixOfAClass", "th[a-z]", false, "th"},
                    ScreenCase{"OptionalLastCharacter", "abc?", false, "ab"},
                    ScreenCase{"LongestRun", "a.bcd+e", false, "bcd"},
                    ScreenCase{"Alternation", "ab|cd", false, ""},
                    ScreenCase{"AlternationInAGroup", "(a|b)cd", false, "cd"},
                    ScreenCase{"BarInAClass", "[)|]abc", false, "abc"},
                    ScreenCase{"EscapedSymbol", R"(x\.y)", false, "x.y"},
                    ScreenCase{"EscapeWithArguments", R"(\x41bc)", false, ""},
                    ScreenCase{"OptionsForTheRest", "(?i)abc", false, ""},
                    ScreenCase{"ScopedOptions", "(?i:x)abc", false, "abc"},
                    ScreenCase{"Interval", "a{2}bcd", false, "bcd"},
                    ScreenCase{"BraceAsCharacter", "a{b}", false, "a{b}"},
                    ScreenCase{"TrailByteIsNoBackslash", "表示", false, "表示"},
                    ScreenCase{"KanjiFolded", "東京[0-9]+", true, "東京"},
                    ScreenCase{"LettersFolded", "the", true, "the"},
                    ScreenCase{"KatakanaFolded", "カナ", true, ""},
                    ScreenCase{"SymbolsFolded", "a-b", true, "a-b"},
                    ScreenCase{"KanjiAndLettersFolded", "東京ab", true, "東京ab"}));

// Every line that matches is among the candidates, whatever the pattern.
TEST(CandidateLines, NeverPassOverAMatchingLine) {
  // Lines end at CR LF only, so the lone CR in the\rlast and the LF in last\nline stay inside one
  // line; the empty line, the full-width forms and the final line without a break are screened
  // too.
  const std::string text = cp932::fromUtf8(
      "the cat\r\nTHE DOG\r\n東京2026\r\n\r\nx.y and abc\r\n表示\r\nthe\rlast\nline\r\n"
      "ｔＨｅ\r\n東京２０２６\r\nＸ.ｙ\r\nend the");
  for (const char* pattern :
       {"the", "th[a-z]", "東京[0-9]+", "x\\.y", "abc?", "表示", "e$", "京2", "HE D"}) {
    for (bool fold : {false, true}) {
      const Regex regex(cp932::fromUtf8(pattern), fold);
      CandidateLines candidates(text, regex);
      std::size_t candidate = candidates.next(0);
      // Worked: the first line, the cat, has bytesEnd 7, and end 9 steps over CR LF to the next
      // line's start.
      for (std::size_t start = 0; start < text.size();) {
        const std::size_t bytesEnd = crLfLineEnd(text, start);
        const std::size_t end = bytesEnd == text.size() ? bytesEnd : bytesEnd + 2;
        if (regex.matchesLine(std::string_view(text).substr(start, bytesEnd - start))) {
          // A matching line must be the pending candidate; a later candidate would mean the screen
          // passed it over.
          EXPECT_EQ(candidate, start) << pattern << " fold " << fold << " at " << start;
        }
        // The next candidate is asked for only once this one is used, and never from the text's
        // end, where the last line has no break.
        if (candidate == start && end < text.size()) candidate = candidates.next(end);
        start = end;
      }
    }
  }
  // Lines without the bytes are passed over: the first candidate is the line that holds them.
  const std::string kanji = cp932::fromUtf8("表示");
  CandidateLines screened(text, Regex(kanji, true));
  // The 表示 line begins with those bytes, so its start is where find sees them first.
  EXPECT_EQ(screened.next(0), text.find(kanji));
}

}  // namespace
}  // namespace trelvo2
