// What the column commands leave behind: a line-list write (caret after the last line, modified,
// no undo), an empty document cleared, and the text kept when the result would pass the limit.
#include "commands/deletion/column_deletion.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error.h"

namespace trelvo2::commands {
namespace {

struct ColumnCase {
  const char* name;
  std::function<void(TextBuffer&)> run;
  const char* result;   // of "abcdef\r\nab"
  const char* atLimit;  // of "abcdefgh" in a buffer of 8 bytes; nullptr when it passes the limit
};

class ColumnFrame : public testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnFrame, LineListWriteLeavesCaretFlagAndNoUndo) {
  TextBuffer doc;
  doc.SetText("abcde\r\nab");
  doc.UserReplace(5, 0, "f");
  ASSERT_TRUE(doc.CanUndo());
  doc.SetModified(false);
  doc.SetSelection(1, 2);
  GetParam().run(doc);
  EXPECT_EQ(doc.Text(), GetParam().result);
  EXPECT_EQ(doc.Selection(), (Range{doc.GetTextLen(), 0}));
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
}

TEST_P(ColumnFrame, EmptyDocumentStaysEmptyAndUnmodified) {
  TextBuffer doc;
  doc.SetModified(true);
  GetParam().run(doc);
  EXPECT_EQ(doc.Text(), "");
  EXPECT_FALSE(doc.Modified());
}

// Ending the last line of a text at the limit passes it only when the columns taken make no room.
TEST_P(ColumnFrame, TheSizeLimitHoldsForTheResult) {
  TextBuffer doc(8);
  doc.SetText("abcdefgh");
  if (GetParam().atLimit) {
    GetParam().run(doc);
    EXPECT_EQ(doc.Text(), GetParam().atLimit);
  } else {
    EXPECT_THROW(GetParam().run(doc), Error);
    EXPECT_EQ(doc.Text(), "abcdefgh");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ColumnFrame,
    testing::Values(ColumnCase{"Delete", [](TextBuffer& d) { deleteColumns(d, 2, 3); },
                               "aef\r\na\r\n", "aefgh\r\n"},
                    ColumnCase{"Extract", [](TextBuffer& d) { extractColumns(d, 2, 3); },
                               "bcd\r\nb\r\n", "bcd\r\n"},
                    ColumnCase{"DeleteAtEnd", [](TextBuffer& d) { deleteEndColumns(d, 1); },
                               "abcde\r\na\r\n", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo2::commands
