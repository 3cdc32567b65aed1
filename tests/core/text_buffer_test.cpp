/*
 * Exercises TextBuffer through its public calls: reading and writing lines through Lines(), caret
 * and selection snapping to character units, undo of user edits, the clipboard, listener reports,
 * the size limit, rewriting in place and calls passed on to a view. Recorder and FailingRecorder
 * stand in for a listener, FakeClipboard for the system clipboard and a local FakeView for the
 * view. Most tests fill the buffer first and attach the listener afterwards, so only the reports
 * of the write under test are recorded. The load helper clears the modified flag after filling, so
 * a case's expected flag shows only what its own write did.
 */
#include "core/text_buffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/error.h"

namespace trelvo2 {
namespace {

// Keeps every listener callback in arrival order, so a test can compare the exact change reports,
// count selection reports and see how updates were suspended and resumed.
struct Recorder : TextBufferListener {
  struct Change {
    Pos pos;
    Pos removed;
    std::string inserted;
  };
  std::vector<Change> changes;
  int selectionReports = 0;
  // Each entry is true for a suspend and false for a resume, so one balanced bracket reads {true,
  // false}.
  std::vector<bool> suspensions;
  void textChanged(Pos pos, Pos removed, std::string_view inserted) override {
    changes.push_back({pos, removed, std::string(inserted)});
  }
  void selectionChanged() override { ++selectionReports; }
  void updatesSuspended(bool suspended) override { suspensions.push_back(suspended); }
};

// A view that fails to follow a change, as one may when it runs out of memory.
struct FailingRecorder : Recorder {
  // Throws on every text change so tests can check that the buffer still closes an update bracket
  // when the listener fails partway through a write.
  void textChanged(Pos, Pos, std::string_view) override { throw std::runtime_error("view failed"); }
};

// text() returns whatever setText last stored and is empty at the start, which the empty paste
// test relies on.
struct FakeClipboard : Clipboard {
  std::string bytes;
  std::string text() const override { return bytes; }
  void setText(std::string_view b) override { bytes = b; }
};

constexpr auto kTyping = TextBuffer::EditKind::Typing;

// Clearing the flag after SetText means a later Modified() check reflects only what the test did
// afterwards.
void load(TextBuffer& b, const std::string& text) {
  b.SetText(text);
  b.SetModified(false);
}

struct WriteCase {
  const char* name;
  std::string before;
  std::function<void(TextBuffer&)> op;
  std::string after;
  // The SelStart expected after the write, with SelLength expected to be zero.
  Pos caret;
  bool modified;
};

class LineWrites : public testing::TestWithParam<WriteCase> {};

// The caret starts at 1 so a write that does nothing shows by leaving it there. Writes put it
// after what they wrote, or at 0 for whole-text loads.
TEST_P(LineWrites, TextCaretAndModifiedFlag) {
  const WriteCase& c = GetParam();
  TextBuffer b;
  load(b, c.before);
  b.SetSelStart(1);
  c.op(b);
  EXPECT_EQ(b.Text(), c.after);
  EXPECT_EQ(b.SelStart(), c.caret);
  EXPECT_EQ(b.SelLength(), 0);
  EXPECT_EQ(b.Modified(), c.modified);
  // None of these line and whole-text writes leaves an undo step.
  EXPECT_FALSE(b.CanUndo());
}

// Each helper captures its arguments by value so the lambda stays valid after the Values list is
// built.
auto add(std::string s) {
  return [s](TextBuffer& b) { b.Lines().Add(s); };
}
auto insert(int i, std::string s) {
  return [i, s](TextBuffer& b) { b.Lines().Insert(i, s); };
}
auto del(int i) {
  return [i](TextBuffer& b) { b.Lines().Delete(i); };
}
auto set(int i, std::string s) {
  return [i, s](TextBuffer& b) { b.Lines().Set(i, s); };
}

// Insert at index Count appends ("a" with insert(1) gives "a\r\nx"), but an index past Count
// changes nothing and leaves the flag clear. Delete of the last line keeps the break before it. In
// LinesTextSplitsAnyBreak, CR, LF and LF CR each become one CRLF, and reading stops at the NUL, so
// "e" is dropped and the caret lands at 14, the end.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineWrites,
    testing::Values(
        WriteCase{"AddToEmpty", "", add("x"), "x\r\n", 3, true},
        WriteCase{"AddAfterFinalBreak", "a\r\n", add("x"), "a\r\nx\r\n", 6, true},
        WriteCase{"AddWithoutFinalBreak", "a", add("x"), "a\r\nx", 4, true},
        WriteCase{"InsertBeyondLastLineJoinsIt", "a", insert(1, "x"), "a\r\nx", 4, true},
        WriteCase{"InsertFarBeyondDoesNothing", "a\r\nb", insert(5, "x"), "a\r\nb", 1, false},
        WriteCase{"InsertAtStart", "a\r\nb", insert(0, "x"), "x\r\na\r\nb", 3, true},
        WriteCase{"InsertAfterEmptyLastLineDoesNothing", "a\r\n\r\n", insert(3, "x"), "a\r\n\r\n",
                  1, false},
        WriteCase{"DeleteLastLineKeepsBreakBefore", "a\r\nb", del(1), "a\r\n", 3, true},
        WriteCase{"DeleteFirstLine", "a\r\nb", del(0), "b", 0, true},
        WriteCase{"DeleteMissingLine", "a\r\nb", del(2), "a\r\nb", 1, false},
        WriteCase{"DeleteNegative", "a\r\nb", del(-1), "a\r\nb", 1, false},
        WriteCase{"SetLine", "ab\r\ncd", set(1, "xyz"), "ab\r\nxyz", 7, true},
        WriteCase{"SetStretchAfterFinalBreak", "ab\r\n", set(1, "x"), "ab\r\nx", 5, true},
        WriteCase{"SetBeyondDoesNothing", "ab\r\n", set(2, "x"), "ab\r\n", 1, false},
        WriteCase{"AssignEmptyClearsFlag", "ab",
                  [](TextBuffer& b) { b.Lines().Assign(std::vector<std::string>{}); }, "", 0,
                  false},
        WriteCase{"AssignEndsEveryLine", "zz",
                  [](TextBuffer& b) {
                    // Every line gets a CRLF, the empty last one too: {"a", ""} gives "a\r\n\r\n",
                    // 5 bytes, with the caret at the end.
                    b.Lines().Assign(std::vector<std::string>{"a", ""});
                  },
                  "a\r\n\r\n", 5, true},
        WriteCase{"LinesTextSplitsAnyBreak", "zz",
                  [](TextBuffer& b) { b.Lines().SetText(std::string("a\rb\nc\n\rd\0e", 10)); },
                  "a\r\nb\r\nc\r\n\r\nd\r\n", 14, true},
        WriteCase{"LoadConvertsBreaks", "zz",
                  [](TextBuffer& b) { b.Lines().LoadFromStream("a\nb\rc\r\n"); }, "a\r\nb\r\nc\r\n",
                  0, true},
        WriteCase{"SetTextKeepsBytes", "zz", [](TextBuffer& b) { b.SetText("a\rb\n"); }, "a\rb\n",
                  0, true},
        WriteCase{"SelTextReplacesSelection", "abcd",
                  [](TextBuffer& b) {
                    // From the caret at 1 this selects "bc". Replacing it with "XYZ" leaves the
                    // caret after the insert, at 4.
                    b.SetSelLength(2);
                    b.SetSelText("XYZ");
                  },
                  "aXYZd", 4, true},
        WriteCase{"ClearClearsFlag", "ab", [](TextBuffer& b) { b.Clear(); }, "", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A final CRLF does not begin another line ("a\r\n" is one line and "" is none), and a lone CR or
// LF is an ordinary byte of its line. Indexes out of range read as an empty line.
TEST(TextBuffer, LineCountAndReading) {
  struct Row {
    std::string text;
    int count;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"", 0, {}},
      {"a", 1, {"a"}},
      {"a\r\n", 1, {"a"}},
      {"a\r\nb", 2, {"a", "b"}},
      {"a\r\n\r\n", 2, {"a", ""}},
      {"\r\n", 1, {""}},
      {"a\rb\nc", 1, {"a\rb\nc"}},
  };
  for (const Row& row : rows) {
    TextBuffer b;
    b.SetText(row.text);
    // PrintToString shows the row's bytes escaped, so a failure names which text broke.
    ASSERT_EQ(b.Lines().Count(), row.count) << testing::PrintToString(row.text);
    for (int i = 0; i < row.count; ++i) EXPECT_EQ(b.Lines()[i], row.lines[i]);
    EXPECT_EQ(b.Lines()[row.count], "");
    EXPECT_EQ(b.Lines()[-1], "");
  }
}

TEST(TextBuffer, LineIndexAndLineFromChar) {
  TextBuffer b;
  b.SetText("ab\r\ncd\r\n");
  EXPECT_EQ(b.LineIndex(0), 0);
  EXPECT_EQ(b.LineIndex(1), 4);
  EXPECT_EQ(b.LineIndex(2), 8);  // the stretch after the final break
  EXPECT_EQ(b.LineIndex(3), -1);
  EXPECT_EQ(b.LineIndex(-2), -1);
  // Positions on a CR or LF belong to the line the break ends. A position past the end gives the
  // last line index, here 2.
  EXPECT_EQ(b.LineFromChar(2), 0);  // on the break: the line it ends
  EXPECT_EQ(b.LineFromChar(3), 0);
  EXPECT_EQ(b.LineFromChar(4), 1);
  EXPECT_EQ(b.LineFromChar(8), b.Lines().Count());
  EXPECT_EQ(b.LineFromChar(99), 2);
  b.SetSelStart(5);
  EXPECT_EQ(b.LineFromChar(-1), 1);
  EXPECT_EQ(b.LineIndex(-1), 4);

  b.SetText("ab");
  EXPECT_EQ(b.LineIndex(1), -1);
  b.SetText("");
  EXPECT_EQ(b.LineIndex(0), 0);
}

// Counts bytes without the ending break over lines first to last inclusive, clamped to the lines
// that exist. "a\rb\nc" is a single 5-byte line, and first > last gives 0.
TEST(TextBuffer, LongestLineLeavesBreaksOut) {
  struct Row {
    const char* text;
    int first, last;
    Pos longest;
  };
  const Row rows[] = {
      {"", 0, 0, 0},
      {"abc", 0, 0, 3},
      {"ab\r\nabcd\r\n", 0, 2, 4},
      {"ab\r\nabcd\r\nabcdef", 0, 1, 4},  // the last line not asked
      {"abcdef\r\nab\r\nabc", 1, 99, 3},  // past the last line
      {"ab\r\nabcd", -5, 0, 2},           // before the first
      {"a\rb\nc\r\nd", 0, 1, 5},          // a lone CR or LF is a byte of its line
      {"abc\r\nabcd", 1, 0, 0},           // an empty range
  };
  for (const Row& row : rows) {
    TextBuffer b;
    b.SetText(row.text);
    EXPECT_EQ(b.LongestLine(row.first, row.last), row.longest) << row.text;
  }
}

// Bytes are a(0), 82 A0(1-2), b(3), CR(4), LF(5), c(6). A caret inside a unit moves back to its
// start, so 2 becomes 1 and 5 becomes 4. A length ending inside あ drops to 0, and out-of-range
// starts clamp to 0 or to the text length.
TEST(TextBuffer, CaretNeverInsideACharacterUnit) {
  TextBuffer b;
  b.SetText(
      "a\x82\xa0"
      "b\r\nc");  // a, あ, b, CR LF, c
  b.SetSelStart(2);
  EXPECT_EQ(b.SelStart(), 1);
  b.SetSelStart(5);  // between CR and LF
  EXPECT_EQ(b.SelStart(), 4);
  b.SetSelStart(1);
  b.SetSelLength(1);  // would end inside あ
  EXPECT_EQ(b.SelLength(), 0);
  b.SetSelLength(2);
  EXPECT_EQ(b.Selection(), (Range{1, 2}));
  EXPECT_EQ(b.SelText(), "\x82\xa0");
  b.SetSelStart(-5);
  EXPECT_EQ(b.SelStart(), 0);
  b.SetSelStart(100);
  EXPECT_EQ(b.SelStart(), b.GetTextLen());
}

// Bytes are a(0), 82(1), '1'(2), A0(3), b(4). Deleting the '1' joins 82 A0 into one character
// starting at 1. The caret at 2 would fall inside it, so it moves to 1, and "x" then goes in
// before the pair.
TEST(TextBuffer, EditThatJoinsBytesIntoACharacterMovesTheCaretToItsStart) {
  TextBuffer b;
  b.SetText(
      "a\x82"
      "1\xa0"
      "b");  // a, a lone lead byte, 1, a one-byte character, b
  b.SetSelection(2, 1);
  b.UserReplace(b.SelStart(), b.SelLength(), "");  // as a cut: 82 A0 become one character
  EXPECT_EQ(b.Selection(), (Range{1, 0}));
  b.SetSelLength(0);
  EXPECT_EQ(b.SelLength(), 0);
  b.SetSelText("x");
  EXPECT_EQ(b.Text(),
            "ax\x82\xa0"
            "b");
  EXPECT_EQ(b.Selection(), (Range{2, 0}));
}

TEST(TextBuffer, LineIndexFollowsEditsThatSplitOrJoinBreaks) {
  TextBuffer b;
  b.SetText("a\rb\nc\r\nd");
  b.UserReplace(2, 1, "");  // a CR + LF c: a new break appears
  EXPECT_EQ(b.Text(), "a\r\nc\r\nd");
  ASSERT_EQ(b.Lines().Count(), 3);
  EXPECT_EQ(b.Lines()[1], "c");
  b.UserReplace(2, 0, "x");  // splits the first CR LF apart
  EXPECT_EQ(b.Text(), "a\rx\nc\r\nd");
  ASSERT_EQ(b.Lines().Count(), 2);
  EXPECT_EQ(b.Lines()[0], "a\rx\nc");
  b.UserReplace(1, 2, "x\r");  // a CR LF forms again across the edit's end
  ASSERT_EQ(b.Lines().Count(), 3);
  EXPECT_EQ(b.Lines()[0], "ax");
  b.UserReplace(2, 1, "");  // drops the CR: the first two lines join
  ASSERT_EQ(b.Lines().Count(), 2);
  EXPECT_EQ(b.Lines()[0], "ax\nc");
  EXPECT_EQ(b.Lines()[1], "d");
  b.UserReplace(b.GetTextLen(), 0, "\r\n\r\n");
  EXPECT_EQ(b.Lines().Count(), 3);
  EXPECT_EQ(b.LineIndex(3), b.GetTextLen());
}

// Characters typed with kTyping join one undo step, while a plain UserReplace is a step of its
// own. A line write through Lines() empties the undo record even right after a user edit.
TEST(TextBuffer, UserEditsUndoInOrderAndCommandsForgetThem) {
  TextBuffer b;
  load(b, "abc");
  b.SetSelStart(3);
  for (char c : std::string("de")) b.UserReplace(b.SelStart(), 0, std::string(1, c), kTyping);
  b.UserReplace(0, 1, "");
  EXPECT_EQ(b.Text(), "bcde");
  ASSERT_TRUE(b.CanUndo());
  b.Undo();
  EXPECT_EQ(b.Text(), "abcde");
  b.Undo();  // the typed run goes back in one step
  EXPECT_EQ(b.Text(), "abc");
  EXPECT_EQ(b.SelStart(), 3);
  EXPECT_TRUE(b.Modified());
  EXPECT_FALSE(b.CanUndo());

  b.UserReplace(0, 0, "x");
  b.Lines().Add("y");
  EXPECT_FALSE(b.CanUndo());
}

// kUndoDepth + 5 inserts of two bytes each: only kUndoDepth come back, so the five oldest stay as
// 10 bytes.
TEST(TextBuffer, UndoRecordIsBounded) {
  TextBuffer b;
  for (std::size_t i = 0; i < TextBuffer::kUndoDepth + 5; ++i) {
    b.UserReplace(0, 0, "\r\n");  // a break ends a typed run, so each is its own step
  }
  std::size_t steps = 0;
  while (b.CanUndo()) {
    b.Undo();
    ++steps;
  }
  EXPECT_EQ(steps, TextBuffer::kUndoDepth);
  EXPECT_EQ(b.GetTextLen(), 10);
}

// "ell" at 1 to 3 is copied, then cut, leaving "ho". Pasting at 2 appends it for "hoell" with the
// caret at 5. Two undos take back the paste and then the cut.
TEST(TextBuffer, ClipboardCutCopyPaste) {
  TextBuffer b;
  FakeClipboard clip;
  b.setClipboard(&clip);
  load(b, "hello");
  b.SetSelStart(1);
  b.SetSelLength(3);
  b.CopyToClipboard();
  EXPECT_EQ(clip.bytes, "ell");
  EXPECT_EQ(b.Text(), "hello");
  b.CutToClipboard();
  EXPECT_EQ(b.Text(), "ho");
  b.SetSelStart(2);
  b.PasteFromClipboard();
  EXPECT_EQ(b.Text(), "hoell");
  EXPECT_EQ(b.SelStart(), 5);
  b.Undo();
  b.Undo();
  EXPECT_EQ(b.Text(), "hello");
}

// The paste splits the typing into three undo steps: "cd", then "XY", then "ab".
TEST(TextBuffer, PasteIsAnUndoStepOfItsOwn) {
  TextBuffer b;
  FakeClipboard clip;
  clip.bytes = "XY";
  b.setClipboard(&clip);
  auto type = [&](std::string_view keys) {
    for (char c : keys) b.UserReplace(b.SelStart(), 0, std::string(1, c), kTyping);
  };
  type("ab");
  b.PasteFromClipboard();
  type("cd");
  EXPECT_EQ(b.Text(), "abXYcd");
  for (const char* before : {"abXY", "ab", ""}) {
    b.Undo();
    EXPECT_EQ(b.Text(), before);
  }
  EXPECT_FALSE(b.CanUndo());
}

// An empty clipboard leaves the text, the selection, the flag and the undo record as they were,
// with no report of any kind.
TEST(TextBuffer, PastingAnEmptyClipboardChangesNothing) {
  TextBuffer b;
  FakeClipboard clip;
  b.setClipboard(&clip);
  load(b, "hello");
  b.SetSelection(1, 3);
  Recorder rec;
  b.setListener(&rec);
  b.PasteFromClipboard();
  EXPECT_EQ(b.Text(), "hello");
  EXPECT_EQ(b.Selection(), (Range{1, 3}));
  EXPECT_FALSE(b.CanUndo());
  EXPECT_FALSE(b.Modified());
  EXPECT_TRUE(rec.changes.empty());
  EXPECT_EQ(rec.selectionReports, 0);
}

TEST(TextBuffer, ReportsChangesAndHoldsSelectionReportsDuringAssign) {
  TextBuffer b;
  Recorder rec;
  b.setListener(&rec);
  b.SetText("ab\r\ncd");
  ASSERT_EQ(rec.changes.size(), 1u);
  EXPECT_EQ(rec.changes[0].inserted, "ab\r\ncd");

  rec = {};
  b.Lines().Set(1, "x");
  ASSERT_EQ(rec.changes.size(), 1u);
  EXPECT_EQ(rec.changes[0].pos, 4);
  EXPECT_EQ(rec.changes[0].removed, 2);
  EXPECT_EQ(rec.changes[0].inserted, "x");
  EXPECT_EQ(rec.selectionReports, 1);

  rec = {};
  b.Lines().Assign(std::vector<std::string>{"p", "q"});
  // Assign holds selection reports back and wraps its write in one suspend and resume.
  EXPECT_EQ(rec.selectionReports, 0);
  EXPECT_EQ(rec.suspensions, (std::vector<bool>{true, false}));
  EXPECT_EQ(b.Text(), "p\r\nq\r\n");

  rec = {};
  // Brackets nest: only the outermost pair reaches the listener, and an EndUpdate with no open
  // bracket is ignored.
  b.Lines().BeginUpdate();
  b.Lines().BeginUpdate();
  b.Lines().EndUpdate();
  EXPECT_EQ(rec.suspensions, (std::vector<bool>{true}));
  b.Lines().EndUpdate();
  b.Lines().EndUpdate();  // unmatched: ignored
  EXPECT_EQ(rec.suspensions, (std::vector<bool>{true, false}));
}

// Each write runs inside an update bracket, either opened by WriteRewritten or explicitly through
// UpdateBracket. The listener then throws, and the bracket must still be closed with selection
// reports flowing again.
TEST(TextBuffer, FailedWriteInsideTheBracketClosesIt) {
  const std::function<void(TextBuffer&)> writes[] = {
      [](TextBuffer& b) { b.WriteRewritten(TextBuffer::Rewrite::LineList, "x\r\n"); },
      [](TextBuffer& b) { b.WriteRewritten(TextBuffer::Rewrite::Rebuild, "x\r\n"); },
      [](TextBuffer& b) {
        const TextLines::UpdateBracket bracket(b.Lines());
        b.SetSelText("x");
      },
  };
  for (const auto& write : writes) {
    TextBuffer b;
    b.SetText("ab");
    FailingRecorder rec;
    b.setListener(&rec);
    EXPECT_THROW(write(b), std::runtime_error);
    EXPECT_EQ(rec.suspensions, (std::vector<bool>{true, false}));
    rec.selectionReports = 0;
    b.SetSelStart(0);
    EXPECT_EQ(rec.selectionReports, 1);  // selection reports are held back no longer
  }
}

// With a limit of 8 bytes and "abcdef" already holding one undo step, every row would go past 8,
// for example Add("x") gives 9 bytes and UserReplace gives 6 + 3 = 9. Each must throw Error and
// leave the text, lines, selection, flag, undo step and listener untouched.
TEST(TextBuffer, WriteOverTheSizeLimitChangesNothing) {
  using W = TextBuffer::Rewrite;
  struct Row {
    const char* name;
    std::function<void(TextBuffer&)> write;
  };
  const Row rows[] = {
      {"SetText", [](TextBuffer& b) { b.SetText("123456789"); }},
      {"WholeText", [](TextBuffer& b) { b.WriteRewritten(W::WholeText, "123456789"); }},
      {"LineList", [](TextBuffer& b) { b.WriteRewritten(W::LineList, "1234567\r\n"); }},
      {"Rebuild", [](TextBuffer& b) { b.WriteRewritten(W::Rebuild, "1234567\r\n"); }},
      {"InPlace",
       [](TextBuffer& b) {
         b.RewriteInPlace(
             W::LineList, [](std::string& s) { s += "xyz"; }, 3);
       }},
      {"Assign", [](TextBuffer& b) { b.Lines().Assign(std::vector<std::string>{"1234567"}); }},
      {"LinesText", [](TextBuffer& b) { b.Lines().SetText("123456789"); }},
      {"Load", [](TextBuffer& b) { b.Lines().LoadFromStream("123456789"); }},
      {"SetLine", [](TextBuffer& b) { b.Lines().Set(0, "123456789"); }},
      {"InsertLine", [](TextBuffer& b) { b.Lines().Insert(0, "1234567"); }},
      {"AddLine", [](TextBuffer& b) { b.Lines().Add("x"); }},
      {"SelText", [](TextBuffer& b) { b.SetSelText("12345"); }},
      {"UserReplace", [](TextBuffer& b) { b.UserReplace(6, 0, "xyz"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TextBuffer b(8);
    b.SetText("abcde");
    b.UserReplace(5, 0, "f");
    b.SetSelection(1, 2);
    b.SetModified(false);
    Recorder rec;
    b.setListener(&rec);
    EXPECT_THROW(row.write(b), Error);
    EXPECT_EQ(b.Text(), "abcdef");
    EXPECT_EQ(b.Lines()[0], "abcdef");
    EXPECT_EQ(b.Selection(), (Range{1, 2}));
    EXPECT_FALSE(b.Modified());
    EXPECT_TRUE(b.CanUndo());
    EXPECT_TRUE(rec.changes.empty());
    EXPECT_EQ(rec.selectionReports, 0);
    EXPECT_TRUE(rec.suspensions.empty());
  }
  // 6 + 2 = 8 bytes, exactly the limit, is accepted.
  TextBuffer b(8);
  b.SetText("abcdef");
  b.UserReplace(6, 0, "gh");  // exactly the limit still fits
  EXPECT_EQ(b.Text(), "abcdefgh");
}

// Each row writes bytes taken from the buffer's own text. The checks on the reported position and
// the inserted bytes show they arrive intact after the write moves the text.
TEST(TextBuffer, WritingItsOwnBytesReportsTheBytesWritten) {
  const std::string tail(200, 'z');  // long enough that the write moves the text
  const std::string text = "a\r\n" + tail;
  // Gives n bytes of the buffer's current text, starting at offset at.
  auto own = [](TextBuffer& b, Pos at, Pos n) { return std::string_view(b.Text()).substr(at, n); };
  struct Row {
    const char* name;
    std::function<void(TextBuffer&)> write;
    std::string after;
    Pos pos;
    std::string inserted;
  };
  const Row rows[] = {
      {"SetLine", [](TextBuffer& b) { b.Lines().Set(0, b.Lines()[1]); }, tail + "\r\n" + tail, 0,
       tail},
      {"InsertLine", [](TextBuffer& b) { b.Lines().Insert(0, b.Lines()[1]); }, tail + "\r\n" + text,
       0, tail + "\r\n"},
      {"SelText",
       [&](TextBuffer& b) {
         b.SetSelection(0, 1);
         b.SetSelText(own(b, 3, 200));
       },
       tail + "\r\n" + tail, 0, tail},
      {"TypedRun",
       [&](TextBuffer& b) {
         b.UserReplace(0, 0, "x", kTyping);
         // After "x" goes in at 0 the text is "xa\r\n" + tail, so the tail starts at 4.
         b.UserReplace(1, 0, own(b, 4, 200), kTyping);
       },
       "x" + tail + text, 1, tail},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TextBuffer b;
    b.SetText(text);
    Recorder rec;
    b.setListener(&rec);
    row.write(b);
    EXPECT_EQ(b.Text(), row.after);
    ASSERT_FALSE(rec.changes.empty());
    EXPECT_EQ(rec.changes.back().pos, row.pos);
    EXPECT_EQ(rec.changes.back().inserted, row.inserted);
    // Only the TypedRun row leaves an undo step, and undoing it must give back the original text.
    if (b.CanUndo()) {  // the typed run keeps the bytes themselves for its way back
      b.Undo();
      EXPECT_EQ(b.Text(), text);
    }
  }
}

// The callback receives the whole text, including the earlier "z", 9 bytes. WholeText sends the
// caret to 0 with one selection report. LineList puts it after the result with none, and an empty
// result leaves the flag clear. Rebuild puts it at the end with two reports. In every case the
// undo record is emptied and one change is reported.
TEST(TextBuffer, RewriteInPlaceWritesBackAsItsKindSays) {
  struct Row {
    TextBuffer::Rewrite kind;
    std::string result;
    Pos caret;
    bool modified;
    int selectionReports;
  };
  const Row rows[] = {
      {TextBuffer::Rewrite::WholeText, "x", 0, true, 1},
      {TextBuffer::Rewrite::LineList, "x\r\n", 3, true, 0},
      {TextBuffer::Rewrite::LineList, "", 0, false, 0},
      {TextBuffer::Rewrite::Rebuild, "x\r\n", 3, true, 2},
  };
  for (const Row& row : rows) {
    TextBuffer b;
    b.SetText("abc\r\ndef");
    b.UserReplace(0, 0, "z");
    Recorder rec;
    b.setListener(&rec);
    b.RewriteInPlace(row.kind, [&](std::string& bytes) {
      EXPECT_EQ(bytes, "zabc\r\ndef");
      bytes = row.result;
    });
    EXPECT_EQ(b.Text(), row.result);
    EXPECT_EQ(b.Lines().Count(), row.result.empty() ? 0 : 1);
    EXPECT_EQ(b.SelStart(), row.caret);
    EXPECT_EQ(b.Modified(), row.modified);
    EXPECT_FALSE(b.CanUndo());
    EXPECT_EQ(rec.selectionReports, row.selectionReports);
    ASSERT_EQ(rec.changes.size(), 1u);
    EXPECT_EQ(rec.changes[0].removed, 9);  // the listener is told the old length went
    EXPECT_EQ(rec.changes[0].inserted, row.result);
  }
}

// When the callback throws, both the text and the line view still read "abc".
TEST(TextBuffer, FailedRewriteInPlaceKeepsTheText) {
  TextBuffer b;
  b.SetText("abc");
  EXPECT_THROW(b.RewriteInPlace(TextBuffer::Rewrite::WholeText,
                                [](std::string&) { throw std::bad_alloc(); }),
               std::bad_alloc);
  EXPECT_EQ(b.Text(), "abc");
  EXPECT_EQ(b.Lines()[0], "abc");
}

// Without a view, ScrollCaret, LineScroll and SetFocus do nothing and FirstVisibleLine reads 0.
// With one attached, SetSelStart alone triggers the single scrollCaret call counted below.
TEST(TextBuffer, ViewOperationsNeedAView) {
  struct FakeView : TextView {
    int scrolled = 0, focused = 0, lines = 0;
    void scrollCaret() override { ++scrolled; }
    int firstVisibleLine() const override { return 7; }
    void lineScroll(int n) override { lines += n; }
    void setFocus() override { ++focused; }
  } view;
  TextBuffer b;
  b.ScrollCaret();
  b.LineScroll(3);
  b.SetFocus();
  EXPECT_EQ(b.FirstVisibleLine(), 0);
  b.setView(&view);
  b.SetSelStart(0);
  b.LineScroll(3);
  b.SetFocus();
  EXPECT_EQ(view.scrolled, 1);
  EXPECT_EQ(view.lines, 3);
  EXPECT_EQ(view.focused, 1);
  EXPECT_EQ(b.FirstVisibleLine(), 7);
}

}  // namespace
}  // namespace trelvo2
