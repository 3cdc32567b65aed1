// The replace dialog's steps and the two replace-every passes.
#include "search/replace_text.h"

#include <gtest/gtest.h>

#include "core/session.h"
#include "core/text_buffer.h"

namespace trelvo2 {
namespace {

struct WordsCase {
  const char* name;
  std::string text;
  std::string find;
  bool wholeWord;
  CaseMode mode;
  std::string expected;
  std::size_t count;
};

void PrintTo(const WordsCase& c, std::ostream* os) {
  *os << c.name;
}

class ReplaceWordsTable : public testing::TestWithParam<WordsCase> {};

// Each case with a replacement of one byte, written in the text's own storage, and with a
// longer one, written into a new text.
TEST_P(ReplaceWordsTable, ReplacesEveryOccurrence) {
  const WordsCase& c = GetParam();
  for (const std::string replacement : {"x", "xyz"}) {
    TextBuffer doc;
    doc.SetText(c.text);
    EXPECT_EQ(replaceAllInDocument(doc, c.find, replacement, c.wholeWord, c.mode), c.count);
    std::string expected = c.count > 0 ? c.expected : c.text;
    if (replacement != "x") {
      for (std::size_t at = 0; (at = expected.find('x', at)) != std::string::npos; at += 3)
        expected.replace(at, 1, replacement);
    }
    EXPECT_EQ(doc.Text(), expected) << replacement;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceWordsTable,
    testing::Values(
        WordsCase{"occurrence at the start counts", "ab ab", "ab", false, CaseMode::Sensitive,
                  "x x", 2},
        WordsCase{"adjacent occurrences all go", "aaaa", "aa", false, CaseMode::Sensitive, "xx", 2},
        WordsCase{"left to right, no overlap", "aaa", "aa", false, CaseMode::Sensitive, "xa", 1},
        WordsCase{"whole words only", "ab abc cab ab", "ab", true, CaseMode::Sensitive,
                  "x abc cab x", 2},
        WordsCase{"case ignored", "Ab aB", "ab", false, CaseMode::Ignore, "x x", 2},
        WordsCase{"case kept", "Ab ab", "ab", false, CaseMode::Sensitive, "Ab x", 1},
        WordsCase{"whole words with case ignored", "AB aBc ab", "Ab", true, CaseMode::Ignore,
                  "x aBc x", 2},
        WordsCase{"an upper-cased full-width letter ends a word",
                  "\x82\x81"
                  "ab \x82\x82"
                  "ab",
                  "ab", true, CaseMode::Ignore,
                  "\x82\x81x \x82\x82"
                  "ab",
                  1},
        WordsCase{"a full-width letter joins a word when case is kept",
                  "\x82\x81"
                  "ab",
                  "ab", true, CaseMode::Sensitive, "", 0},
        WordsCase{"never inside a character", "\x95\x5C\\", "\\", false, CaseMode::Sensitive,
                  "\x95\x5Cx", 1},
        WordsCase{"nothing found", "abc", "z", false, CaseMode::Sensitive, "", 0},
        WordsCase{"empty find text", "abc", "", false, CaseMode::Sensitive, "", 0}));

TEST(ReplaceAllInDocument, WritesOnceAndLeavesTheCaretAfterTheLast) {
  TextBuffer doc;
  doc.SetText("a1 a2 b");
  doc.SetModified(false);
  EXPECT_EQ(replaceAllInDocument(doc, "a", "xyz", false, CaseMode::Sensitive), 2u);
  EXPECT_EQ(doc.Text(), "xyz1 xyz2 b");
  EXPECT_EQ(doc.Selection(), (Range{8, 0}));
  EXPECT_TRUE(doc.Modified());
  const auto revision = doc.Revision();
  EXPECT_EQ(replaceAllInDocument(doc, "q", "z", false, CaseMode::Sensitive), 0u);
  EXPECT_EQ(doc.Revision(), revision);
}

// The line index, the line lengths and the caret after a longer replacement match those of a
// buffer given the same text afresh, whether the text grew in its own storage, was copied, or
// had its lines found again.
TEST(ReplaceAllInDocument, ALongerReplacementLeavesTheLinesRight) {
  struct Row {
    const char* name;
    std::string text;
    std::string find, replacement;
    std::size_t spare;
  };
  std::string dense;
  for (int i = 0; i < 5000; ++i) dense += "a\r\n";
  const Row rows[] = {
      {"grown in place", "ab\r\nxabx\r\n\r\nab", "ab", "long", 64},
      {"copied", "ab\r\nxabx\r\n\r\nab", "ab", "long", 0},
      {"occurrence at a line start and end", "x\r\nab\r\nab", "ab", "abab", 64},
      {"replacement holding a break", "ab\r\nab", "ab", "a\r\nb", 64},
      {"find text holding a break", "a\r\nb a\r\nb", "\r\n", "<br>", 64},
      {"too dense to keep their offsets", dense, "a", "bb", 0},
  };
  for (const Row& row : rows) {
    std::string text = row.text;
    text.reserve(text.size() + row.spare);
    if (row.spare == 0) text.shrink_to_fit();
    TextBuffer doc;
    doc.SetText(std::move(text));
    ASSERT_GT(doc.Lines().Count(), 1) << row.name;  // the index exists before the write
    ASSERT_GT(replaceAllInDocument(doc, row.find, row.replacement, false, CaseMode::Sensitive), 0u);
    TextBuffer fresh;
    fresh.SetText(std::string(doc.Text()));
    ASSERT_EQ(doc.Lines().Count(), fresh.Lines().Count()) << row.name;
    for (int line = 0; line <= fresh.Lines().Count(); ++line) {
      EXPECT_EQ(doc.LineIndex(line), fresh.LineIndex(line)) << row.name << " line " << line;
    }
    EXPECT_EQ(doc.LongestLine(0, doc.Lines().Count()), fresh.LongestLine(0, fresh.Lines().Count()))
        << row.name;
    EXPECT_EQ(doc.LineFromChar(doc.SelStart()), fresh.LineFromChar(doc.SelStart())) << row.name;
  }
}

// The dialog's button sequence on ‹a1 a2›: Find Next, Replace, Replace, then nothing is left.
TEST(ReplaceSteps, FindNextAndReplaceWorkFromTheStart) {
  TextBuffer doc;
  doc.SetText("a1 a2");
  doc.SetSelStart(4);
  ReplaceState state{"a", "b"};
  ASSERT_TRUE(replaceFindNext(doc, state));
  EXPECT_EQ(doc.Selection(), (Range{0, 1}));
  EXPECT_TRUE(holdsFoundOccurrence(doc, state));
  replaceSelection(doc, state);
  EXPECT_EQ(doc.Text(), "b1 a2");
  EXPECT_EQ(doc.Selection(), (Range{1, 0}));
  ASSERT_TRUE(replaceFindNext(doc, state));
  EXPECT_EQ(doc.Selection(), (Range{3, 1}));
  replaceSelection(doc, state);
  EXPECT_EQ(doc.Text(), "b1 b2");
  EXPECT_FALSE(replaceFindNext(doc, state));
  EXPECT_FALSE(state.found);
}

TEST(ReplaceSteps, FindNextIsCaseSensitiveAndMatchesAnyByte) {
  EXPECT_EQ(findFirstBytes("a", "A"), std::nullopt);
  EXPECT_EQ(findFirstBytes("\x95\x5C", "\\"), (Range{1, 1}));
  EXPECT_EQ(findFirstBytes("abc", ""), std::nullopt);
}

TEST(ReplaceSteps, AMovedCaretNoLongerHoldsTheOccurrence) {
  TextBuffer doc;
  doc.SetText("ab ab");
  ReplaceState state{"ab", "x"};
  ASSERT_TRUE(replaceFindNext(doc, state));
  doc.SetSelStart(3);
  EXPECT_TRUE(state.found);
  EXPECT_FALSE(holdsFoundOccurrence(doc, state));
}

TEST(ReplaceEveryInDocument, OnlyAtCharacterStarts) {
  TextBuffer doc;
  // 0x81 0x41 0x81 0x41: the pair 0x41 0x81 spans two characters and is left alone.
  doc.SetText("\x81\x41\x81\x41 abab ab");
  EXPECT_EQ(replaceEveryInDocument(doc, "\x41\x81", "x"), 0u);
  EXPECT_EQ(replaceEveryInDocument(doc, "ab", "x"), 3u);
  EXPECT_EQ(doc.Text(), "\x81\x41\x81\x41 xx x");
}

// With nothing to replace the text is still written back whole: the caret at the start, the undo
// record emptied, the document modified.
TEST(ReplaceEvery, WritesTheTextBackWhenNothingIsFound) {
  for (const std::string_view find : {"", "zz"}) {
    TextBuffer doc;
    doc.SetText("ab\r\ncd");
    doc.SetModified(false);
    doc.UserReplace(1, 0, "x");
    doc.SetSelection(3, 1);
    const std::uint64_t revision = doc.Revision();
    EXPECT_EQ(replaceEveryInDocument(doc, find, "y"), 0u);
    EXPECT_EQ(doc.Text(), "axb\r\ncd") << find;
    EXPECT_GT(doc.Revision(), revision) << find;
    EXPECT_EQ(doc.SelStart(), 0) << find;
    EXPECT_EQ(doc.SelLength(), 0) << find;
    EXPECT_FALSE(doc.CanUndo()) << find;
    EXPECT_TRUE(doc.Modified()) << find;
  }
}

}  // namespace
}  // namespace trelvo2
