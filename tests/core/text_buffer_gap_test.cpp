// Edits that leave the buffer's gap in place, checked against a buffer that holds the same text
// without one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/text_buffer.h"

namespace trelvo2 {
namespace {

// Bytes that make breaks, lone CRs and LFs, double-byte characters and lead bytes without a
// trail byte.
std::string randomBytes(std::mt19937& rng, int maxLength) {
  static const char kBytes[] = {'a', 'b', ' ', '\r', '\n', '\r', '\n', '\x82', '\xA0', '@'};
  std::string s(std::uniform_int_distribution<int>(0, maxLength)(rng), 'a');
  for (char& c : s) c = kBytes[std::uniform_int_distribution<int>(0, sizeof kBytes - 1)(rng)];
  return s;
}

// Everything a view reads, without ever asking for the whole text, which would close the gap.
void expectSameReads(const TextBuffer& b, const std::string& text) {
  TextBuffer plain;
  plain.SetText(text);
  ASSERT_EQ(b.GetTextLen(), plain.GetTextLen());
  ASSERT_EQ(b.Lines().Count(), plain.Lines().Count());
  for (int i = 0; i < plain.Lines().Count(); ++i) {
    ASSERT_EQ(b.Lines()[i], plain.Lines()[i]) << "line " << i;
    ASSERT_EQ(b.LineIndex(i), plain.LineIndex(i));
  }
  ASSERT_EQ(b.LongestLine(0, plain.Lines().Count()), plain.LongestLine(0, plain.Lines().Count()));
  for (Pos p = 0; p <= plain.GetTextLen(); ++p) {
    ASSERT_EQ(b.unitStart(p), plain.unitStart(p)) << "at " << p;
    ASSERT_EQ(b.unitEnd(p), plain.unitEnd(p)) << "at " << p;
    ASSERT_EQ(b.LineFromChar(p), plain.LineFromChar(p)) << "at " << p;
  }
}

TEST(TextBufferGap, EditsAnywhereReadTheSameAsAPlainText) {
  std::mt19937 rng(20261216);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    TextBuffer b;
    std::string text = randomBytes(rng, 60);
    b.SetText(text);
    std::vector<std::string> undoable;  // the text before each edit Undo can take back
    for (int step = 0; step < 30; ++step) {
      const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
      const Pos len = b.GetTextLen();
      Pos pos = std::uniform_int_distribution<Pos>(0, len)(rng);
      Pos cut = std::uniform_int_distribution<Pos>(0, std::min<Pos>(len - pos, 8))(rng);
      if (kind < 6) {
        const std::string bytes = randomBytes(rng, kind == 0 ? 300 : 4);
        if (cut == 0 && bytes.empty()) continue;
        b.UserReplace(pos, cut, bytes);
        undoable.push_back(text);
        text.replace(pos, cut, bytes);
      } else if (kind == 6 && !undoable.empty()) {
        b.Undo();
        text = undoable.back();
        undoable.pop_back();
      } else if (kind == 7 && b.Lines().Count() > 0) {
        const int line = std::uniform_int_distribution<int>(0, b.Lines().Count() - 1)(rng);
        const std::string bytes = randomBytes(rng, 5);
        const Pos start = b.LineIndex(line);
        text.replace(start, b.Lines()[line].size(), bytes);
        b.Lines().Set(line, bytes);
        undoable.clear();
      } else {
        b.SetSelection(pos, cut);
        pos = b.SelStart();
        cut = b.SelLength();
        ASSERT_EQ(b.SelText(), text.substr(pos, cut));
      }
      expectSameReads(b, text);
    }
    EXPECT_EQ(b.Text(), text);
  }
}

TEST(TextBufferGap, ReadingALineLeavesTheViewsOfOtherLinesValid) {
  TextBuffer b;
  b.SetText("first\r\nsecond\r\nthird\r\nfourth");
  b.UserReplace(9, 0, "XX");  // the gap now follows "seXXcond"
  const std::string_view first = b.Lines()[0];
  const std::string_view third = b.Lines()[2];
  const std::string_view second = b.Lines()[1];
  const std::string_view fourth = b.Lines()[3];
  EXPECT_EQ(first, "first");
  EXPECT_EQ(second, "seXXcond");
  EXPECT_EQ(third, "third");
  EXPECT_EQ(fourth, "fourth");
  EXPECT_EQ(b.Bytes(7, 10), "seXXcond\r\n");  // a line with its break is whole too
}

TEST(TextBufferGap, TypingGrowsTheGapAndKeepsTheTail) {
  TextBuffer b;
  const std::string tail(100000, 't');
  b.SetText("head\r\n" + tail);
  std::string typed;
  for (int i = 0; i < 70000; ++i) {  // past the first gap's room
    b.UserReplace(2 + i, 0, "k", TextBuffer::EditKind::Typing);
    typed += 'k';
  }
  EXPECT_EQ(b.Lines()[0], "he" + typed + "ad");
  EXPECT_EQ(b.Lines()[1], tail);
  EXPECT_EQ(b.SelStart(), 2 + 70000);
  b.Undo();
  EXPECT_EQ(b.Text(), "head\r\n" + tail);
}

}  // namespace
}  // namespace trelvo2
