// The frame the deletion commands leave behind: caret, modified flag, undo record, selection.
#include "commands/deletion/blank_deletion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/sjis.h"

namespace trelvo2::commands {
namespace {

using Command = void (*)(TextBuffer&);

struct FrameCase {
  const char* name;
  Command run;
  bool caretAtEnd;  // line rewrites end after the last line, whole-text rewrites at 0
  bool guarded;     // returns at once on an empty document
};

class Frame : public testing::TestWithParam<FrameCase> {};

TEST_P(Frame, EmptyDocumentStaysEmpty) {
  TextBuffer doc;
  GetParam().run(doc);
  EXPECT_EQ(doc.Text(), "");
  // Unguarded whole-text writes still assign the (empty) text, which marks it modified.
  EXPECT_EQ(doc.Modified(), !GetParam().guarded && !GetParam().caretAtEnd);
}

TEST_P(Frame, RewriteLeavesCaretFlagAndNoUndo) {
  TextBuffer doc;
  doc.SetText("\t x\r\n\r\n y \r\nz");
  doc.SetModified(false);
  doc.UserReplace(0, 0, "a");
  ASSERT_TRUE(doc.CanUndo());
  GetParam().run(doc);
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_EQ(doc.SelStart(), GetParam().caretAtEnd ? doc.GetTextLen() : 0);
  EXPECT_EQ(doc.SelLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, Frame,
                         testing::Values(FrameCase{"EmptyLines", deleteEmptyLines, true, true},
                                         FrameCase{"LineStarts", trimLineStarts, true, true},
                                         FrameCase{"LineEnds", trimLineEnds, true, true},
                                         FrameCase{"AllBlanks", deleteAllBlanks, false, true},
                                         FrameCase{"AllWideBlanks", deleteAllWideBlanks, false,
                                                   true},
                                         FrameCase{"AllTabs", deleteAllTabs, true, false},
                                         FrameCase{"LeadingTabs", deleteLeadingTabs, true, false},
                                         FrameCase{"LineBreaks", deleteLineBreaks, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InPlaceRewrites, EndingTheLastLinePastTheSizeLimitKeepsTheText) {
  for (const Command run : {deleteEmptyLines, trimLineEnds, deleteAllTabs}) {
    TextBuffer doc(8);
    doc.SetText("abcdefgh");
    EXPECT_THROW(run(doc), Error);
    EXPECT_EQ(doc.Text(), "abcdefgh");
  }
}

TEST(InPlaceRewrites, ATextAtTheSizeLimitIsCleanedWhenTheResultFits) {
  struct Row {
    Command run;
    std::string text, result;
  };
  const Row rows[] = {
      {trimLineEnds, "ab  \r\ncd", "ab\r\ncd\r\n"},
      {deleteEmptyLines, "a\r\n\r\nbcd", "a\r\nbcd\r\n"},
      {deleteAllTabs, "a\t\tbcdef", "abcdef\r\n"},
  };
  for (const Row& row : rows) {
    TextBuffer doc(8);
    doc.SetText(row.text);
    row.run(doc);
    EXPECT_EQ(doc.Text(), row.result);
  }
}

TEST(DeleteLineBreaks, SelectionOnlyChangesTheSelectedText) {
  TextBuffer doc;
  doc.SetText("a\r\nb\r\nc");
  doc.SetSelStart(4);
  doc.SetSelLength(2);  // the break after b
  deleteLineBreaks(doc);
  EXPECT_EQ(doc.Text(), "a\r\nbc");
  EXPECT_EQ(doc.SelStart(), 4);
}

TEST(DeleteLineBreaks, FailedWriteStillEndsTheUpdate) {
  struct FailingView : TextBufferListener {
    std::vector<bool> suspensions;
    void textChanged(Pos, Pos, std::string_view) override {
      throw std::runtime_error("view failed");
    }
    void selectionChanged() override {}
    void updatesSuspended(bool suspended) override { suspensions.push_back(suspended); }
  };
  for (const Pos selected : {0, 2}) {  // the whole text, then the selection only
    TextBuffer doc;
    doc.SetText("a\r\nb");
    doc.SetSelection(1, selected);
    FailingView view;
    doc.setListener(&view);
    EXPECT_THROW(deleteLineBreaks(doc), std::runtime_error);
    EXPECT_EQ(view.suspensions, (std::vector<bool>{true, false})) << selected;
  }
}

TEST(DeleteLineBreaks, LoneBreaksStay) {
  TextBuffer doc;
  doc.SetText("a\rb\nc\r\n\r\r\n");
  deleteLineBreaks(doc);
  EXPECT_EQ(doc.Text(), "a\rb\nc\r");
}

TEST(DeleteAllTabs, TabInsideAByteLevelBreakStillEndsTheLine) {
  // Only CR LF breaks a line of the document, so CR TAB LF is inside one line; once the TAB
  // goes, the rewritten line still gets its own break.
  for (auto [before, after] :
       {std::pair{"a\r\t\n", "a\r\n\r\n"}, {"a\r\t\nb", "a\r\nb\r\n"}, {"\t\r\n", "\r\n"}}) {
    TextBuffer doc;
    doc.SetText(before);
    deleteAllTabs(doc);
    EXPECT_EQ(doc.Text(), after) << testing::PrintToString(std::string(before));
  }
}

// Runs of every length around the sixteen-byte blocks the removal moves at once, blanks and
// TABs at each place of a block, at the text's start and end.
TEST(DeleteAllBlanks, EveryPlaceInABlockAndEveryRunLength) {
  std::mt19937 random(16);
  for (int round = 0; round < 300; ++round) {
    std::string text(random() % 80, 'a');
    for (char& c : text) {
      const unsigned pick = random() % 8;
      c = pick == 0 ? ' ' : pick == 1 ? '\t' : static_cast<char>('a' + random() % 26);
    }
    if (round % 3 == 0) text.replace(0, std::min<std::size_t>(text.size(), 20), 20, ' ');
    text += "\r\n";
    for (const auto& [run, dropped] :
         {std::pair<Command, char>{deleteAllBlanks, ' '}, {deleteAllTabs, '\t'}}) {
      std::string expected = text;
      std::erase(expected, dropped);
      TextBuffer doc;
      doc.SetText(text);
      run(doc);
      EXPECT_EQ(doc.Text(), expected) << testing::PrintToString(text);
    }
  }
}

// A full-width blank goes only where a character begins: its bytes also stand inside pairs such
// as 0x81 0x81 0x40 or 0x88 0x81 0x40, and at every place of the blocks the search screens.
TEST(DeleteAllWideBlanks, OnlyWholeCharactersGo) {
  std::mt19937 random(32);
  static const char kBytes[] = {'\x81', '\x40', '\x81', '\x40', '\x88', 'a', ' '};
  for (int round = 0; round < 400; ++round) {
    std::string text(random() % 90, 'a');
    for (char& c : text) c = kBytes[random() % sizeof kBytes];
    std::string expected;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t length = sjis::charLength(text, i);
      if (!sjis::isWideBlankAt(text, i)) expected.append(text, i, length);
      i += length;
    }
    TextBuffer doc;
    doc.SetText(text);
    deleteAllWideBlanks(doc);
    EXPECT_EQ(doc.Text(), expected) << testing::PrintToString(text);
  }
}

TEST(DeleteEmptyLines, LoneBreaksAndNulAreBytesOfTheirLine) {
  TextBuffer doc;
  doc.SetText(std::string("a\r\rb\n\nc\r\n\r\nd\0e\r\n", 16));
  deleteEmptyLines(doc);
  EXPECT_EQ(doc.Text(), std::string("a\r\rb\n\nc\r\nd\0e\r\n", 14));
  EXPECT_EQ(doc.SelStart(), doc.GetTextLen());
  doc.SetText("\r\n\r\n");
  deleteEmptyLines(doc);
  EXPECT_EQ(doc.Text(), "");
  EXPECT_FALSE(doc.Modified());
}

TEST(LineRewrites, NeverChangeTheLineCount) {
  TextBuffer doc;
  doc.SetText("\t\r\n \r\n\x81\x40\r\n\r\n");
  const int before = doc.Lines().Count();
  for (Command run : {trimLineStarts, trimLineEnds, deleteAllTabs, deleteLeadingTabs}) {
    run(doc);
    EXPECT_EQ(doc.Lines().Count(), before);
  }
  EXPECT_EQ(doc.Text(), "\r\n\r\n\r\n\r\n");
}

}  // namespace
}  // namespace trelvo2::commands
