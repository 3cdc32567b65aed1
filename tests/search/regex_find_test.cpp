// One match of a regular expression at a time, for the find and replace dialogs: down from the
// selection, up before it, across lines, and the replace dialog's steps.
#include "search/regex_find.h"

#include <gtest/gtest.h>

#include "core/cp932.h"
#include "core/error.h"
#include "core/session.h"
#include "core/text_buffer.h"

namespace trelvo2 {
namespace {

// Texts and patterns are written in UTF-8 and used as Shift_JIS; "ＡＢ" and "表" take two bytes.
struct FindCase {
  const char* name;
  const char* text;
  const char* pattern;
  bool matchCase;
  bool down;
  Range selection;
  std::optional<Range> found;
};

void PrintTo(const FindCase& c, std::ostream* os) {
  *os << c.name;
}

class RegexFindTable : public testing::TestWithParam<FindCase> {};

TEST_P(RegexFindTable, FindsTheNextMatch) {
  const FindCase& c = GetParam();
  TextBuffer doc;
  doc.SetText(cp932::fromUtf8(c.text));
  doc.SetSelection(c.selection.start, c.selection.length);
  const FindState state{
      .text = cp932::fromUtf8(c.pattern), .down = c.down, .matchCase = c.matchCase, .regex = true};
  EXPECT_EQ(findRegexInDocument(state, doc), c.found);
}

constexpr const char* kLines = "abc\r\nx12\r\ny34";

INSTANTIATE_TEST_SUITE_P(
    Cases, RegexFindTable,
    testing::Values(
        FindCase{"DownToTheNextLine", kLines, "[0-9]+", true, true, {0, 0}, Range{6, 2}},
        FindCase{"DownAfterTheSelection", kLines, "[0-9]+", true, true, {6, 2}, Range{11, 2}},
        FindCase{"DownPastTheLast", kLines, "[0-9]+", true, true, {11, 2}, std::nullopt},
        FindCase{"UpStartsBeforeTheCaret", kLines, "[0-9]+", true, false, {13, 0}, Range{12, 1}},
        FindCase{"UpToTheLineBefore", kLines, "[0-9]+", true, false, {11, 0}, Range{7, 1}},
        FindCase{"UpFromTheStart", kLines, "a", true, false, {0, 0}, std::nullopt},
        FindCase{"StartAnchorOnEachLine", kLines, "^x", true, true, {1, 0}, Range{5, 1}},
        FindCase{"EmptyMatchAtTheCaret", kLines, "$", true, true, {0, 0}, Range{3, 0}},
        FindCase{"EmptyMatchMovesOn", kLines, "$", true, true, {3, 0}, Range{8, 0}},
        FindCase{"EmptyMatchAfterASelection", kLines, "$", true, true, {1, 2}, Range{3, 0}},
        FindCase{"TrailByteIsNoBackslash", "表\\", R"(\\)", true, true, {0, 0}, Range{2, 1}},
        FindCase{"DotTakesACharacter", "表a", "^.a", true, true, {0, 0}, Range{0, 3}},
        FindCase{"CaseAndWidthIgnored", "ＡＢ ab", "ab", false, true, {0, 0}, Range{0, 4}},
        FindCase{"CaseMatched", "ＡＢ ab", "ab", true, true, {0, 0}, Range{5, 2}},
        FindCase{"NoLineBreakMatched", kLines, "c.x", true, true, {0, 0}, std::nullopt}));

TEST(RegexFind, ABadPatternIsRefused) {
  TextBuffer doc;
  doc.SetText("abc");
  const FindState state{.text = "a(b", .regex = true};
  try {
    findRegexInDocument(state, doc);
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string_view(e.what()).substr(0, kRegexSyntaxError.size()), kRegexSyntaxError);
  }
}

// Find Next, Replace with the groups, Replace again, and nothing left.
TEST(RegexFind, ReplaceDialogSteps) {
  TextBuffer doc;
  doc.SetText("a1 b22\r\nc3");
  ReplaceState state{
      .findText = R"(([a-z])(\d+))", .replaceText = R"(\2\1&)", .matchCase = true, .regex = true};
  ASSERT_TRUE(replaceRegexFindNext(doc, state));
  EXPECT_EQ(doc.Selection(), (Range{0, 2}));
  ASSERT_TRUE(holdsRegexMatch(doc, state));
  replaceRegexSelection(doc, state);
  EXPECT_EQ(doc.Text(), "1aa1 b22\r\nc3");
  EXPECT_EQ(doc.Selection(), (Range{4, 0}));
  EXPECT_FALSE(holdsRegexMatch(doc, state));  // the caret moved off the match
  ASSERT_TRUE(replaceRegexFindNext(doc, state));
  EXPECT_EQ(doc.Selection(), (Range{2, 2}));  // the inserted text matches again
  state.findText = "[b-z][0-9]+";
  state.replaceText = "<&>";
  ASSERT_TRUE(replaceRegexFindNext(doc, state));
  EXPECT_EQ(doc.Selection(), (Range{5, 3}));
  replaceRegexSelection(doc, state);
  EXPECT_EQ(doc.Text(), "1aa1 <b22>\r\nc3");
}

}  // namespace
}  // namespace trelvo2
