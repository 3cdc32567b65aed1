// Command undo over the buffer: what comes back, when it may, and how much is kept.
#include "core/command_history.h"

#include <gtest/gtest.h>

namespace trelvo2 {
namespace {

// A command as the window runs one: the state kept first, then the write.
void runCommand(CommandHistory& history, TextBuffer& doc, Session& session, std::string text,
                std::string caption = {}) {
  DocumentState before = captureDocument(doc, session);
  before.caption = std::move(caption);
  const std::uint64_t revision = doc.Revision();
  doc.SetText(std::move(text));
  doc.SetModified(true);
  history.commandRan(std::move(before), revision, doc.Revision(), doc.Modified());
}

// Puts the kept state back as the window does; the caption is the window's to swap.
CommandHistory::Exchange exchangeWith(TextBuffer& doc, Session& session) {
  return [&doc, &session](DocumentState& state) {
    exchangeDocument(doc, session, state);
    return doc.Revision();
  };
}

void undo(CommandHistory& history, TextBuffer& doc, Session& session) {
  ASSERT_TRUE(history.canUndo(doc.Revision()));
  history.undo(doc.Modified(), exchangeWith(doc, session));
}

void redo(CommandHistory& history, TextBuffer& doc, Session& session) {
  ASSERT_TRUE(history.canRedo(doc.Revision()));
  history.redo(doc.Modified(), exchangeWith(doc, session));
}

TEST(CommandHistory, UndoGivesBackTheWholeStateAndRedoRunsForward) {
  CommandHistory history;
  TextBuffer doc;
  Session session;
  doc.SetText("a\r\n\r\nb");
  doc.SetSelection(3, 2);
  doc.SetModified(false);
  session.OpenDialog1.FileName = "/tmp/x.txt";
  session.SaveDialog1.FileName = "/tmp/y.txt";
  runCommand(history, doc, session, "a\r\nb", "x.txt");
  session.OpenDialog1.FileName = "/tmp/other.txt";

  history.undo(doc.Modified(), [&](DocumentState& state) {
    EXPECT_EQ(state.caption, "x.txt");
    exchangeDocument(doc, session, state);
    EXPECT_EQ(state.text, "a\r\nb");  // the document as the command left it, kept for redo
    return doc.Revision();
  });
  EXPECT_EQ(doc.Text(), "a\r\n\r\nb");
  EXPECT_EQ(doc.SelStart(), 3);
  EXPECT_EQ(doc.SelLength(), 2);
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(session.OpenDialog1.FileName, "/tmp/x.txt");
  EXPECT_EQ(session.SaveDialog1.FileName, "/tmp/y.txt");
  EXPECT_FALSE(history.canUndo(doc.Revision()));

  redo(history, doc, session);
  EXPECT_EQ(doc.Text(), "a\r\nb");
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(session.OpenDialog1.FileName, "/tmp/other.txt");
  EXPECT_TRUE(history.canUndo(doc.Revision()));
  EXPECT_FALSE(history.canRedo(doc.Revision()));
}

TEST(CommandHistory, TypingAfterACommandTakesNothingBack) {
  CommandHistory history;
  TextBuffer doc;
  Session session;
  doc.SetText("one");
  runCommand(history, doc, session, "two");
  doc.UserReplace(0, 0, "x", TextBuffer::EditKind::Typing);
  EXPECT_FALSE(history.canUndo(doc.Revision()));
  // Undone, then typed into: the command cannot be run forward over the typing either.
  runCommand(history, doc, session, "three");
  undo(history, doc, session);
  doc.UserReplace(0, 0, "y", TextBuffer::EditKind::Typing);
  EXPECT_FALSE(history.canRedo(doc.Revision()));
  // A command after typing starts a new chain: the one before the typing is gone.
  runCommand(history, doc, session, "four");
  EXPECT_EQ(history.undoCount(), 1u);
}

TEST(CommandHistory, ChainsOfCommandsGoBackAndForwardInOrder) {
  CommandHistory history;
  TextBuffer doc;
  Session session;
  doc.SetText("0");
  for (const char* text : {"1", "2", "3"}) runCommand(history, doc, session, text);
  for (const char* text : {"2", "1", "0"}) {
    undo(history, doc, session);
    EXPECT_EQ(doc.Text(), text);
  }
  EXPECT_FALSE(history.canUndo(doc.Revision()));
  redo(history, doc, session);
  redo(history, doc, session);
  EXPECT_EQ(doc.Text(), "2");
  runCommand(history, doc, session, "x");  // a new command forgets what could be redone
  EXPECT_FALSE(history.canRedo(doc.Revision()));
  undo(history, doc, session);
  undo(history, doc, session);
  EXPECT_EQ(doc.Text(), "1");
}

TEST(CommandHistory, KeepsTheNewestCommandsWithinCountAndBytes) {
  struct Case {
    std::size_t maxCommands;
    std::uint64_t maxBytes;
    int run;
    std::size_t kept;
  };
  // Each command keeps a 10-byte text.
  for (const Case c : {Case{3, 1000, 5, 3}, Case{20, 25, 5, 2}, Case{20, 5, 5, 1}}) {
    CommandHistory history(c.maxCommands, c.maxBytes);
    TextBuffer doc;
    Session session;
    doc.SetText("0123456789");
    for (int i = 0; i < c.run; ++i) runCommand(history, doc, session, std::string(10, 'a' + i));
    EXPECT_EQ(history.undoCount(), c.kept) << c.maxCommands << " " << c.maxBytes;
    EXPECT_EQ(history.keptBytes(), c.kept * 10);
    undo(history, doc, session);
    EXPECT_EQ(doc.Text(), std::string(10, static_cast<char>('a' + c.run - 2)));
  }
}

TEST(CommandHistory, ADocumentSavedSinceComesBackModified) {
  CommandHistory history;
  TextBuffer doc;
  Session session;
  doc.SetText("old");
  doc.SetModified(false);
  runCommand(history, doc, session, "new");
  doc.SetModified(false);  // saved: the file now holds "new"
  undo(history, doc, session);
  EXPECT_EQ(doc.Text(), "old");
  EXPECT_TRUE(doc.Modified());
}

}  // namespace
}  // namespace trelvo2
