// Document files: byte-exact round trips, the Open rules, the backup rule and the error texts.
#include "core/document_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/error.h"
#include "core/file_facts.h"
#include "core/file_io.h"
#include "support/run_cli.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// Runs f and returns the text of the Error it throws, or "(no error)" when it returns normally;
// any other exception reaches the test as a failure.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(DocumentFile, EveryByteValueRoundTripsExactly) {
  std::string bytes;
  // Every byte value but CR and LF, so the only breaks are the CR LF pairs appended below and the
  // load has nothing to convert.
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') bytes.push_back(static_cast<char>(b));
  }
  // 表 and ソ (trail bytes 5C), 能 (7C), half-width kana, NEC and IBM extensions, an unassigned
  // pair, and a lead byte left alone at the very end.
  bytes += "\r\n\x95\x5c\x83\x5c\x94\x5c\x94\x7c\xb1\xdf\x87\x40\xfa\x40\xed\x40\x85\x40\r\n\x81";
  TempDir tmp;
  writeBytes(tmp / "in.txt", bytes);
  TextBuffer doc;
  LoadDocumentFile((tmp / "in.txt").string(), doc);
  // Both the loaded text and the file saved from it must equal the input byte for byte, the lone
  // lead byte at the end included.
  EXPECT_EQ(doc.Text(), bytes);
  doc.Lines().SaveToFile((tmp / "out.txt").string());
  EXPECT_EQ(readBytes(tmp / "out.txt"), bytes);
}

TEST(DocumentFile, OpenRules) {
  struct Row {
    const char* name;
    std::string file;
    std::string text;
  };
  // A file of just FF FE stays as those two bytes. With more after them it is read as UTF-16,
  // where a trailing odd byte is dropped and a CR LF ending is added. A NUL becomes a space, and a
  // lone CR or LF becomes CR LF.
  const Row rows[] = {
      {"utf16",
       std::string("\xff\xfe"
                   "a\0\r\0\n\0b\0",
                   10),
       "a\r\nb\r\n"},
      {"utf16-odd-byte",
       std::string("\xff\xfe"
                   "a\0b",
                   5),
       "a\r\n"},
      {"two-bytes-ff-fe", "\xff\xfe", "\xff\xfe"},
      {"nul", std::string("a\0b", 3), "a b"},
      {"breaks", "a\nb\rc", "a\r\nb\r\nc"},
      {"empty", "", ""},
  };
  TempDir tmp;
  // All rows share one folder, each under its own file name, with a fresh document per row.
  for (const Row& row : rows) {
    writeBytes(tmp / row.name, row.file);
    TextBuffer doc;
    LoadDocumentFile((tmp / row.name).string(), doc);
    EXPECT_EQ(doc.Text(), row.text) << row.name;
  }
}

TEST(DocumentFile, UnreadableFileLeavesTheDocumentAndSaysWhy) {
  TempDir tmp;
  TextBuffer doc;
  doc.SetText("old");
  const std::string missing = (tmp / "missing.txt").string();
  // The open message quotes the path and ends with the system text for ENOENT; the document must
  // keep "old".
  EXPECT_EQ(errorOf([&] { LoadDocumentFile(missing, doc); }),
            "ファイル \"" + missing + "\" は開けません。No such file or directory");
  EXPECT_EQ(doc.Text(), "old");
  doc.SetText("kept");
  // Loading a folder through the Lines() loader fails with the same open message and also leaves
  // the text as it was.
  EXPECT_NE(errorOf([&] { doc.Lines().LoadFromFile(tmp.path().string()); }).find("は開けません"),
            std::string::npos);
  EXPECT_EQ(doc.Text(), "kept");
}

TEST(DocumentFile, FailedSaveLeavesTheOldFileWhole) {
  TempDir tmp;
  writeBytes(tmp / "blocker", "x");
  // The target's parent is a plain file, so creation fails with ENOTDIR and the blocker keeps its
  // one byte.
  const std::string target = (tmp / "blocker" / "out.txt").string();
  EXPECT_EQ(errorOf([&] { writeFileAtomically(target, "new"); }),
            "ファイル \"" + target + "\" を作成できません。Not a directory");
  EXPECT_EQ(readBytes(tmp / "blocker"), "x");
  fs::create_directory(tmp / "dir.txt");
  EXPECT_NE(errorOf([&] { saveWithBackup((tmp / "dir.txt").string(), "new"); }), "(no error)");
  // Only blocker and dir.txt remain, so the failed save left neither a backup nor a temporary
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 2);
}

TEST(DocumentFile, ReadOnlyTargetIsRefusedAndKept) {
  TempDir tmp;
  const std::string path = (tmp / "memo.txt").string();
  writeBytes(path, "old");
  // Read-only target: both writers refuse with EACCES, the file keeps "old", and no backup is made
  // first.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const std::string refused =
      "ファイル \"" + path + "\" を作成できません。" + std::strerror(EACCES);
  EXPECT_EQ(errorOf([&] { writeFileAtomically(path, "new"); }), refused);
  EXPECT_EQ(errorOf([&] { saveWithBackup(path, "new"); }), refused);
  EXPECT_EQ(readBytes(path), "old");
  EXPECT_FALSE(fs::exists(tmp / "memo.$$$"));
}

TEST(DocumentFile, BackupHoldsTheFileFromBeforeTheFirstSave) {
  TempDir tmp;
  const fs::path file = tmp / "memo.txt";
  // The first save has nothing to back up. The second backs up "first", and the third leaves that
  // backup alone, so it still holds "first".
  saveWithBackup(file.string(), "first");
  EXPECT_FALSE(fs::exists(tmp / "memo.$$$"));  // nothing to keep yet
  saveWithBackup(file.string(), "second");
  saveWithBackup(file.string(), "third");
  EXPECT_EQ(readBytes(file), "third");
  EXPECT_EQ(readBytes(tmp / "memo.$$$"), "first");
  // Only the last extension is replaced by "$$$", and one is added when the file name has none; a
  // dot in a folder name is not an extension.
  EXPECT_EQ(backupName("/a/memo.txt"), "/a/memo.$$$");
  EXPECT_EQ(backupName("/a.b/memo"), "/a.b/memo.$$$");
  EXPECT_EQ(backupName("x.tar.gz"), "x.tar.$$$");
}

TEST(FileFacts, AttributesSizeAndNames) {
  TempDir tmp;
  writeBytes(tmp / "ro.txt", "12345");
  writeBytes(tmp / ".hidden", "");
  ::chmod((tmp / "ro.txt").c_str(), 0444);
  const auto ro = fileFacts((tmp / "ro.txt").string());
  ASSERT_TRUE(ro);
  EXPECT_EQ(ro->size, 5);
  EXPECT_EQ(attributeText(*ro), "R---");
  const auto hidden = fileFacts((tmp / ".hidden").string());
  ASSERT_TRUE(hidden);
  EXPECT_EQ(attributeText(*hidden), "---H");
  EXPECT_GT(hidden->modified, 0);
  // A folder and a missing path both give no facts.
  EXPECT_FALSE(fileFacts(tmp.path().string()));
  EXPECT_FALSE(fileFacts((tmp / "none").string()));

  // FindDiskName returns the matching entry's file name, not its path, and "" when nothing
  // matches.
  EXPECT_EQ(FindDiskName((tmp / "*.txt").string()), "ro.txt");
  EXPECT_EQ(FindDiskName((tmp / ".hid*").string()), ".hidden");
  EXPECT_EQ(FindDiskName((tmp / "r?.txt").string()), "ro.txt");
  EXPECT_EQ(FindDiskName((tmp / "nothing*").string()), "");
}

}  // namespace
}  // namespace trelvo2
