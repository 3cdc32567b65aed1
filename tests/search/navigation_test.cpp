// Caret targets of the View menu, the marks and the character count.
#include "search/navigation.h"

#include <gtest/gtest.h>

#include "core/session.h"
#include "core/text_buffer.h"

namespace trelvo2 {
namespace {

// Lines are L1, L2, ... joined by CR LF; with finalBreak one more break follows the last line.
std::string numberedLines(int count, bool finalBreak) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += "L" + std::to_string(i);
    if (i < count || finalBreak) text += "\r\n";
  }
  return text;
}

// The line that holds a caret position, counted from 1.
int lineAt(const TextBuffer& doc, Pos caret) {
  // LineFromChar counts from 0.
  return doc.LineFromChar(caret) + 1;
}

TEST(TypedLineCaret, ClampsToTheDocument) {
  TextBuffer doc;
  doc.SetText(numberedLines(10, true));
  const std::vector<std::pair<std::string, int>> cases{
      {"5", 5}, {"999", 10}, {"0", 1},           {"-3", 1},        {"abc", 1},
      {"", 1},  {" $a", 10}, {"-2147483648", 1}, {"$80000000", 1}, {"2147483647", 10}};
  for (const auto& [typed, line] : cases) {
    EXPECT_EQ(lineAt(doc, typedLineCaret(doc, typed)), line) << typed;
    // The caret is the start of that line.
    EXPECT_EQ(doc.LineIndex(line - 1), typedLineCaret(doc, typed)) << typed;
  }
}

TEST(MiddleLineCaret, TakesLinesCountHalved) {
  const std::vector<std::pair<int, int>> cases{{10, 6}, {3, 2}, {1, 1}, {0, 1}};
  for (const auto& [count, line] : cases) {
    TextBuffer doc;
    doc.SetText(numberedLines(count, false));
    EXPECT_EQ(lineAt(doc, middleLineCaret(doc)), line) << count;
  }
}

TEST(LastLineCaret, StandsBeforeTheLastByte) {
  TextBuffer doc;
  doc.SetText("abc");
  // Length 3 minus 1 puts the caret before the last byte; an empty text gives 0, not -1.
  EXPECT_EQ(lastLineCaret(doc), 2);
  doc.SetText("");
  EXPECT_EQ(lastLineCaret(doc), 0);
}

TEST(Marks, StoreAndReturnWithinTheDocument) {
  TextBuffer doc;
  Session session;
  doc.SetText(numberedLines(40, true));
  EXPECT_EQ(markCaret(session, doc, 3), 0) << "a mark never stored goes to the first line";
  doc.SetSelStart(doc.LineIndex(39) + 1);
  // storeMark returns the caret's line counted from 0, and mark 2 lands in MarkLines[1].
  EXPECT_EQ(storeMark(session, doc, 2), 39);
  EXPECT_EQ(session.MarkLines, (std::array<int, 5>{0, 39, 0, 0, 0}));
  EXPECT_EQ(markCaret(session, doc, 2), doc.LineIndex(39));
  // Shrunk to 10 lines with a final break: the empty line after line 10.
  doc.SetText(numberedLines(10, true));
  EXPECT_EQ(markCaret(session, doc, 2), doc.GetTextLen());
  // Without a final break that line has no start: the end of the text.
  doc.SetText(numberedLines(10, false));
  EXPECT_EQ(markCaret(session, doc, 2), doc.GetTextLen());
  session.MarkLines[0] = -5;
  // A negative stored line goes to the start of the text.
  EXPECT_EQ(markCaret(session, doc, 1), 0);
}

TEST(CountCharacters, DoubleByteCharactersCountOnce) {
  const std::vector<std::pair<std::string, std::size_t>> cases{{"\x82\xA0\x82\xA2"
                                                                "a\r\n",
                                                                5},
                                                               {"", 0},
                                                               {"\xB1\xB2", 2},
                                                               {"\x81", 1}};
  // A double-byte pair counts once while CR and LF count apart: two pairs, a, CR and LF make 5;
  // half-width kana and a lone lead byte at the end count one each.
  for (const auto& [text, count] : cases) EXPECT_EQ(countCharacters(text), count) << text;
}

}  // namespace
}  // namespace trelvo2
