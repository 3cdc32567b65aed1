// The document files over the session: a failed open changes nothing, saves keep their backup
// rule and the names move as each way says.
#include <gtest/gtest.h>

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
  openDocument(session, doc, a, folderOf(a));
  EXPECT_EQ(doc.Text(), "a\r\nb");
  EXPECT_FALSE(doc.Modified());
  EXPECT_EQ(session.SaveDialog1.FileName, a);
  EXPECT_EQ(session.OpenDialog1.InitialDir, tmp.path().string());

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
  EXPECT_FALSE(saveDocument(session, doc));  // no save name: the caller asks for one
  EXPECT_FALSE(reloadDocument(session, doc));

  const std::string memo = (tmp / "memo.txt").string();
  saveDocumentAs(session, doc, memo);
  EXPECT_EQ(readBytes(memo), "new");
  EXPECT_EQ(session.OpenDialog1.FileName, memo);
  EXPECT_EQ(session.SaveDialog1.FileName, memo);
  EXPECT_EQ(session.SaveDialog1.InitialDir, "");  // the folders stay
  EXPECT_FALSE(doc.Modified());

  doc.SetText("newer");
  EXPECT_TRUE(saveDocument(session, doc));
  EXPECT_EQ(readBytes(memo), "newer");
  EXPECT_EQ(readBytes(tmp / "memo.$$$"), "new");

  writeBytes(memo, "from disk\r");
  EXPECT_TRUE(reloadDocument(session, doc));
  EXPECT_EQ(doc.Text(), "from disk\r\n");
  EXPECT_FALSE(doc.Modified());
}

}  // namespace
}  // namespace trelvo2
