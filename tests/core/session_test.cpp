// The document files over the session: a failed open changes nothing, saves keep their backup
// rule and the names move as each way says.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/error.h"
#include "core/session.h"
#include "support/run_cli.h"

namespace trelvo2 {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

TEST(Session, FailedOpenKeepsDocumentAndNames) {
  TempDir tmp;
  Session session;
  TextBuffer doc;
  writeBytes(tmp / "a.txt", "a\nb");
  const std::string a = (tmp / "a.txt").string();
  // Opening turns the lone LF in "a\nb" into CR LF, leaves the document unmodified and points both
  // dialogs at the file and its folder.
  openDocument(session, doc, a, folderOf(a));
  EXPECT_EQ(doc.Text(), "a\r\nb");
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(session.SaveDialog1.FileName, a);
  EXPECT_EQ(session.OpenDialog1.InitialDir, tmp.path().string());

  // The edit marks the document modified. The failed open then throws Error and must leave the
  // edited text, the flag and the dialog names as they were.
  doc.UserReplace(0, 0, "x");
  EXPECT_THROW(openDocument(session, doc, (tmp / "missing.txt").string(), tmp.path().string()),
               Error);
  EXPECT_EQ(doc.Text(), "xa\r\nb");
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(session.OpenDialog1.FileName, a);
}

TEST(Session, SaveReloadAndSaveAs) {
  TempDir tmp;
  Session session;
  TextBuffer doc;
  doc.SetText("new");
  // With no file name yet, saving writes nothing and returns NoFile, and there is no file to
  // reload from.
  EXPECT_EQ(saveDocument(session, doc), SaveOutcome::NoFile);  // the caller asks for a name
  EXPECT_FALSE(reloadDocument(session, doc));

  const std::string memo = (tmp / "memo.txt").string();
  saveDocumentAs(session, doc, memo);
  EXPECT_EQ(readBytes(memo), "new");
  EXPECT_EQ(session.OpenDialog1.FileName, memo);
  EXPECT_EQ(session.SaveDialog1.FileName, memo);
  EXPECT_EQ(session.SaveDialog1.InitialDir, "");  // the folders stay
  EXPECT_FALSE(doc.Modified());

  doc.SetText("newer");
  EXPECT_EQ(saveDocument(session, doc), SaveOutcome::Saved);
  EXPECT_EQ(readBytes(memo), "newer");
  // The second save to the same name moves the first contents, "new", into memo.$$$.
  EXPECT_EQ(readBytes(tmp / "memo.$$$"), "new");

  writeBytes(memo, "from disk\r");
  EXPECT_TRUE(reloadDocument(session, doc));
  // Reloading reads the disk bytes again, so the lone CR at the end becomes CR LF.
  EXPECT_EQ(doc.Text(), "from disk\r\n");
  EXPECT_FALSE(doc.Modified());
}

// 表 (0x95 0x5C) carries a trail byte that is "\\" in ASCII; 0xFF has no Unicode form.
TEST(Session, SaveAsUtf8KeepsTheChoiceAndAsksBeforeLoss) {
  struct Case {
    TextEncoding encoding;
    std::string text;
    std::string written;
    std::size_t lost;
  };
  // Shift_JIS writes the bytes as they are, 0xFF included. UTF-8 turns 95 5C into E8 A1 A8. UTF-8
  // with BOM prepends EF BB BF and writes 0xFF as EF BF BD, which counts as one lost character.
  const Case cases[] = {
      {TextEncoding::ShiftJis, "\x95\x5C\xFF\r\n", "\x95\x5C\xFF\r\n", 0},
      {TextEncoding::Utf8, "\x95\x5C\r\n", "\xE8\xA1\xA8\r\n", 0},
      {TextEncoding::Utf8Bom, "a\xFF",
       "\xEF\xBB\xBF"
       "a\xEF\xBF\xBD",
       1},
  };
  for (const Case& c : cases) {
    TempDir tmp;
    Session session;
    TextBuffer doc;
    doc.SetText(c.text);
    const std::string memo = (tmp / "memo.txt").string();
    std::size_t asked = 0;
    // It records how many characters would be lost and declines, so the test can see both the
    // question and a refused save.
    const LossCheck refuse = [&](std::size_t lost) {
      asked = lost;
      return false;
    };
    if (c.lost > 0) {
      // A refused lossy save returns false, creates no file and leaves the save dialog without a
      // name.
      EXPECT_FALSE(saveDocumentAs(session, doc, memo, c.encoding, refuse));
      EXPECT_EQ(asked, c.lost);
      EXPECT_FALSE(std::filesystem::exists(memo));
      EXPECT_TRUE(session.SaveDialog1.FileName.empty());
    }
    ASSERT_TRUE(saveDocumentAs(session, doc, memo, c.encoding, [](std::size_t) { return true; }));
    EXPECT_EQ(readBytes(memo), c.written);
    EXPECT_EQ(session.Encoding, c.encoding);
    EXPECT_EQ(session.Disk, diskStamp(memo));

    // Save writes the file the way it was saved, after the same question.
    doc.SetText(c.text + "x");
    asked = 0;
    // A plain save reuses the encoding chosen by Save As, so the lossy case is asked again.
    // Refusing it stops the save and leaves the file's earlier bytes in place.
    EXPECT_EQ(saveDocument(session, doc, refuse),
              c.lost > 0 ? SaveOutcome::Stopped : SaveOutcome::Saved);
    EXPECT_EQ(asked, c.lost);
    EXPECT_EQ(readBytes(memo), c.lost > 0 ? c.written : c.written + "x");
  }
}

TEST(Session, DiskStampFollowsEveryReadAndWrite) {
  TempDir tmp;
  Session session;
  TextBuffer doc;
  const std::string memo = (tmp / "memo.txt").string();
  writeBytes(memo, "one");
  openDocument(session, doc, memo, std::nullopt);
  ASSERT_TRUE(session.Disk);
  // The stamp taken at open records the file's size, 3 bytes for "one", so rewriting the file
  // changes the stamp until a reload reads it again.
  EXPECT_EQ(session.Disk->size, 3);
  writeBytes(memo, "three");
  EXPECT_NE(diskStamp(memo), session.Disk);
  EXPECT_TRUE(reloadDocument(session, doc));
  EXPECT_EQ(diskStamp(memo), session.Disk);
  std::filesystem::remove(memo);
  // Once the file is gone it has no stamp, and the session may not reload it.
  EXPECT_FALSE(diskStamp(memo));
  EXPECT_FALSE(mayReload(session));
}

}  // namespace
}  // namespace trelvo2
