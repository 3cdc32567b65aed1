// The line-search commands against the passes they stand for, and the write-back each leaves.
#include "commands/deletion/search_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "commands/deletion/phrase_list_deletion.h"
#include "core/error.h"

namespace trelvo2::commands {
namespace {

// What repeated passes of "find the first occurrence from the start of the text, select it,
// delete its line" leave behind, driven through the buffer's own line operations.
struct Passes {
  std::string text;
  Pos caret;
  bool modified;
  std::string taken;  // the deleted lines, each followed by CR LF
  std::size_t count = 0;
};

Passes runPasses(const std::string& text, const std::string& phrase, Pos caret) {
  TextBuffer doc;
  doc.SetText(text);
  doc.SetModified(false);
  doc.SetSelStart(caret);
  Passes passes;
  for (std::size_t p; !phrase.empty() && (p = doc.Text().find(phrase)) != std::string::npos;) {
    doc.SetSelStart(static_cast<Pos>(p));
    doc.SetSelLength(static_cast<Pos>(phrase.size()));
    const int line = doc.LineFromChar(static_cast<Pos>(p));
    passes.taken.append(doc.Lines()[line]).append("\r\n");
    ++passes.count;
    doc.Lines().Delete(line);
  }
  passes.text = doc.Text();
  passes.caret = doc.SelStart();
  passes.modified = doc.Modified();
  return passes;
}

// Texts and phrases of a few pieces, breaks of every kind among them, so that phrases also
// match across lines and a deleted line joins text into new occurrences.
TEST(SearchLines, OnePassLeavesWhatThePassesLeave) {
  const std::vector<std::string> pieces{"a", "b", "\r\n", "\r", "\n", "\x82\x40", "@"};
  std::mt19937 random(20240531);
  const auto piecesOf = [&](int most) {
    std::string s;
    for (int n = static_cast<int>(random() % (most + 1)); n > 0; --n) {
      s += pieces[random() % pieces.size()];
    }
    return s;
  };
  for (int i = 0; i < 4000; ++i) {
    const std::string text = piecesOf(14);
    const std::string phrase = piecesOf(4);
    const Pos caret = text.empty() ? 0 : static_cast<Pos>(random() % text.size());
    const Passes expected = runPasses(text, phrase, caret);
    const std::string shown = testing::PrintToString(text) + " / " + testing::PrintToString(phrase);

    TextBuffer deleted;
    deleted.SetText(text);
    deleted.SetModified(false);
    deleted.SetSelStart(caret);
    deleteLinesWith(deleted, phrase);
    ASSERT_EQ(deleted.Text(), expected.text) << shown;
    ASSERT_EQ(deleted.SelStart(), expected.caret) << shown;
    ASSERT_EQ(deleted.Modified(), expected.modified) << shown;

    TextBuffer extracted;
    extracted.SetText(text);
    ASSERT_EQ(extractLinesWith(extracted, phrase), expected.count) << shown;
    ASSERT_EQ(extracted.Text(), expected.taken) << shown;
  }
}

// caretAtEnd: where the write leaves the caret; modified: the flag for a non-empty result.
struct WriteBack {
  const char* name;
  void (*run)(TextBuffer&);
  const char* result;
  bool caretAtEnd;
};

class WriteBacks : public testing::TestWithParam<WriteBack> {};

TEST_P(WriteBacks, CaretFlagAndUndo) {
  TextBuffer doc;
  doc.SetText("xa\r\nb\r\nc");
  doc.SetModified(false);
  doc.UserReplace(0, 0, "a");  // "axa\r\nb\r\nc", undoable
  GetParam().run(doc);
  EXPECT_EQ(doc.Text(), GetParam().result);
  EXPECT_EQ(doc.SelStart(), GetParam().caretAtEnd ? doc.GetTextLen() : 0);
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, WriteBacks,
    testing::Values(
        WriteBack{"DeleteLines", [](TextBuffer& d) { deleteLinesWith(d, "a"); }, "b\r\nc", false},
        WriteBack{"ExtractLines", [](TextBuffer& d) { extractLinesWith(d, "b"); }, "b\r\n", true},
        WriteBack{"DeleteLinesWithAny",
                  [](TextBuffer& d) {
                    deleteLinesWithAny(d, {"a", "c"});
                  },
                  "b\r\n", true},
        WriteBack{"DeletePhrases",
                  [](TextBuffer& d) {
                    deletePhrases(d, {"a", "\r\n"});
                  },
                  "xbc", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchLines, EmptyResultsClearTheFlagOnlyWhereTheListReplacesTheLines) {
  TextBuffer doc;
  doc.SetText("a\r\n");
  extractLinesWith(doc, "z");
  EXPECT_EQ(doc.Text(), "");
  EXPECT_FALSE(doc.Modified());

  doc.SetText("a\r\n");
  deleteLinesWith(doc, "a");
  EXPECT_EQ(doc.Text(), "");
  EXPECT_TRUE(doc.Modified());

  doc.SetText("");
  doc.SetModified(true);
  deleteLinesWithAny(doc, {});
  EXPECT_FALSE(doc.Modified());

  doc.SetText("");
  doc.SetModified(false);
  deletePhrases(doc, {});
  EXPECT_TRUE(doc.Modified());  // the text is assigned even when it stays the same
}

TEST(SearchLines, NothingFoundLeavesTheDocumentUntouched) {
  TextBuffer doc;
  doc.SetText("abc\r\ndef");
  doc.SetModified(false);
  doc.SetSelection(5, 2);
  const std::uint64_t revision = doc.Revision();
  deleteLinesWith(doc, "x");
  deleteLinesWith(doc, "");
  EXPECT_EQ(doc.Revision(), revision);
  EXPECT_EQ(doc.Selection(), (Range{5, 2}));
  EXPECT_FALSE(doc.Modified());
}

TEST(SearchLines, ExtractionPastTheSizeLimitKeepsTheText) {
  TextBuffer doc(8);
  doc.SetText("abcdefgh");  // the taken line would need its break
  EXPECT_THROW(extractLinesWith(doc, "a"), Error);
  EXPECT_EQ(doc.Text(), "abcdefgh");
}

}  // namespace
}  // namespace trelvo2::commands
