// What the repeated-line, repeated-item and one-line deletions leave behind: caret, modified
// flag and undo record, and a document left alone when nothing repeats.
#include "commands/deletion/duplicate_deletion.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace trelvo2::commands {
namespace {

// A document with an undoable edit of the user's, its modified flag cleared.
void prepare(TextBuffer& doc, const std::string& text) {
  doc.SetText(text);
  doc.UserReplace(0, 0, "x");
  doc.SetModified(false);
  ASSERT_TRUE(doc.CanUndo());
}

TEST(DeleteRepeatedLines, CaretEndsWhereTheTopmostDeletedLineBegan) {
  TextBuffer doc;
  prepare(doc, "\r\na\r\na\r\nb\r\nb\r\nc");
  deleteRepeatedLines(doc);
  EXPECT_EQ(doc.Text(), "x\r\na\r\nb\r\nc");
  EXPECT_EQ(doc.SelStart(), 3);
  EXPECT_EQ(doc.SelLength(), 0);
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
}

TEST(DeleteRepeatedLines, NothingRepeatedLeavesTheDocumentUntouched) {
  TextBuffer doc;
  prepare(doc, "\r\na\r\nb\r\na");
  doc.SetSelection(4, 2);
  const auto revision = doc.Revision();
  deleteRepeatedLines(doc);
  EXPECT_EQ(doc.Revision(), revision);
  EXPECT_FALSE(doc.Modified());
  EXPECT_TRUE(doc.CanUndo());
  EXPECT_EQ(doc.Selection(), (Range{4, 2}));
}

TEST(DeleteRepeatedItems, RebuildEndsAfterTheLastLine) {
  TextBuffer doc;
  prepare(doc, "1\r\nx2\r\nx3");
  deleteRepeatedItems(doc, 2);
  EXPECT_EQ(doc.Text(), "x1\r\n");
  EXPECT_EQ(doc.SelStart(), doc.GetTextLen());
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
}

TEST(DeleteRepeatedItems, EmptyDocumentIsClearedAndUnmodified) {
  TextBuffer doc;
  doc.SetModified(true);
  deleteRepeatedItems(doc, 3);
  EXPECT_EQ(doc.Text(), "");
  EXPECT_FALSE(doc.Modified());
}

TEST(DeleteRepeatedItems, EndingTheLastLinePastTheSizeLimitKeepsTheText) {
  TextBuffer doc(8);
  doc.SetText("abcdefgh");
  EXPECT_THROW(deleteRepeatedItems(doc, 2), Error);
  EXPECT_EQ(doc.Text(), "abcdefgh");
}

TEST(DeleteLine, CaretEndsWhereTheLineWas) {
  TextBuffer doc;
  prepare(doc, "a\r\nb\r\nc");
  deleteLine(doc, 3);  // the last line, with no break after it: the break before it stays
  EXPECT_EQ(doc.Text(), "xa\r\nb\r\n");
  EXPECT_EQ(doc.SelStart(), 7);
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
}

}  // namespace
}  // namespace trelvo2::commands
