#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/text_buffer.h"

namespace trelvo2 {
namespace {

constexpr auto kTyping = TextBuffer::EditKind::Typing;

// "abc", then typed "de" at the end, then the "a" deleted: two undo steps.
void editTwice(TextBuffer& b) {
  b.SetText("abc");
  b.SetModified(false);
  b.SetSelStart(3);
  for (char c : std::string("de")) b.UserReplace(b.SelStart(), 0, std::string(1, c), kTyping);
  b.UserReplace(0, 1, "");
}

TEST(TextBufferRedo, ReplaysUndoneEditsNewestUndoneFirst) {
  TextBuffer b;
  editTwice(b);
  EXPECT_FALSE(b.CanRedo());
  b.Undo();
  b.Undo();
  ASSERT_EQ(b.Text(), "abc");
  ASSERT_TRUE(b.CanRedo());

  b.Redo();
  EXPECT_EQ(b.Text(), "abcde");
  EXPECT_EQ(b.Selection(), (Range{5, 0}));  // after what it put back
  b.Redo();
  EXPECT_EQ(b.Text(), "bcde");
  EXPECT_EQ(b.Selection(), (Range{0, 0}));
  EXPECT_FALSE(b.CanRedo());
  b.Redo();  // nothing left: no change
  EXPECT_EQ(b.Text(), "bcde");

  // Redone edits are undoable again, one step each.
  b.Undo();
  EXPECT_EQ(b.Text(), "abcde");
  b.Undo();
  EXPECT_EQ(b.Text(), "abc");
  EXPECT_FALSE(b.CanUndo());
}

TEST(TextBufferRedo, RedoneTypingIsNotJoinedByLaterTyping) {
  TextBuffer b;
  b.UserReplace(0, 0, "a", kTyping);
  b.Undo();
  b.Redo();
  b.UserReplace(1, 0, "b", kTyping);
  b.Undo();
  EXPECT_EQ(b.Text(), "a");
}

struct ForgetCase {
  const char* name;
  std::function<void(TextBuffer&)> write;
};

class RedoForgotten : public testing::TestWithParam<ForgetCase> {};

// Whatever empties the undo record empties the redo record too, and so does a new edit.
TEST_P(RedoForgotten, ByWritesThatEmptyTheUndoRecord) {
  TextBuffer b;
  editTwice(b);
  b.Undo();
  ASSERT_TRUE(b.CanRedo());
  GetParam().write(b);
  EXPECT_FALSE(b.CanRedo());
  const std::string text = b.Text();
  b.Redo();
  EXPECT_EQ(b.Text(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, RedoForgotten,
    testing::Values(
        ForgetCase{"NewTyping", [](TextBuffer& b) { b.UserReplace(0, 0, "x", kTyping); }},
        ForgetCase{"NewDeletion", [](TextBuffer& b) { b.UserReplace(0, 1, ""); }},
        ForgetCase{"WholeText", [](TextBuffer& b) { b.SetText("new"); }},
        ForgetCase{"SelText", [](TextBuffer& b) { b.SetSelText("x"); }},
        ForgetCase{"LinesAdd", [](TextBuffer& b) { b.Lines().Add("y"); }},
        ForgetCase{"LinesSet", [](TextBuffer& b) { b.Lines().Set(0, "y"); }},
        ForgetCase{"LinesDelete", [](TextBuffer& b) { b.Lines().Delete(0); }},
        ForgetCase{"LinesClear", [](TextBuffer& b) { b.Lines().Clear(); }},
        ForgetCase{"LoadFromStream", [](TextBuffer& b) { b.Lines().LoadFromStream("z\n"); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo2
