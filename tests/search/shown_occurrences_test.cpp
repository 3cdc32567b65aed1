// The occurrences shaded where a line is shown: Find's case and word rules, character starts
// only, and the same answer whatever part of the line is asked about.
#include "search/shown_occurrences.h"

#include <gtest/gtest.h>

#include <random>

#include "core/session.h"
#include "core/sjis.h"

namespace trelvo2 {
namespace {

struct ShownCase {
  const char* name;
  std::string line;
  std::string find;
  bool wholeWord;
  bool matchCase;
  bool firstLine;
  std::vector<Range> expected;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
  *os << c.name;
}

class ShownOccurrencesTable : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownOccurrencesTable, ShadesWhatFindWouldSelect) {
  const ShownCase& c = GetParam();
  const FindState state{c.find, true, c.wholeWord, c.matchCase};
  std::vector<Range> found;
  shownOccurrences(state, c.line, c.firstLine, 0, static_cast<Pos>(c.line.size()), found);
  EXPECT_EQ(found, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownOccurrencesTable,
    testing::Values(
        ShownCase{
            "case ignored", "abc ABC aBc", "abc", false, false, false, {{0, 3}, {4, 3}, {8, 3}}},
        ShownCase{"case kept", "abc ABC aBc", "abc", false, true, false, {{0, 3}}},
        ShownCase{"full-width letters ignore case",
                  "\x82\x81\x82\x60",
                  "\x82\x60",
                  false,
                  false,
                  false,
                  {{0, 2}, {2, 2}}},
        // ソ is 0x83 0x5C: its trail byte is no backslash of the text.
        ShownCase{"never at a trail byte", "\x83\x5C\\", "\\", false, false, false, {{2, 1}}},
        ShownCase{"overlapping", "aaaa", "aa", false, false, false, {{0, 2}, {1, 2}, {2, 2}}},
        ShownCase{"whole words", "cat cats cat", "cat", true, false, false, {{0, 3}, {9, 3}}},
        ShownCase{"no word before the text's start", "cat cat", "cat", true, false, true, {{4, 3}}},
        ShownCase{"empty find text", "abc", "", false, false, false, {}}));

// Asked about a part of a line from any character start, the answer is the whole line's,
// cut to that part.
TEST(ShownOccurrences, APartOfTheLineGivesTheWholeLinesOccurrencesThere) {
  std::mt19937 random(7);
  const std::vector<std::string> pieces{"a",        "A",        "b",  " ",       "\x82\x81",
                                        "\x82\x60", "\x83\x5C", "\\", "\x81\x40"};
  for (int round = 0; round < 200; ++round) {
    std::string line;
    for (int i = 0; i < 60; ++i) line += pieces[random() % pieces.size()];
    std::string find;
    for (int i = 0, n = 1 + static_cast<int>(random() % 3); i < n; ++i) {
      find += pieces[random() % pieces.size()];
    }
    const FindState state{find, true, random() % 2 == 0, random() % 2 == 0};
    const auto size = static_cast<Pos>(line.size());
    std::vector<Range> whole;
    shownOccurrences(state, line, false, 0, size, whole);
    const auto from = static_cast<Pos>(sjis::charStartAt(line, random() % line.size()));
    const Pos to = from + static_cast<Pos>(random() % (line.size() - from + 1));
    std::vector<Range> part;
    shownOccurrences(state, line, false, from, to, part);
    std::vector<Range> expected;
    for (const Range& r : whole) {
      if ((r.start > from || (from == 0 && r.start == 0)) && r.start < to) expected.push_back(r);
    }
    ASSERT_EQ(part, expected) << "round " << round << " from " << from << " to " << to;
  }
}

}  // namespace
}  // namespace trelvo2
