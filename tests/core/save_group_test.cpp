// Saves handed to a group: nothing changes on disk until the group commits, then each save is
// made whole or not at all, with its backup as a save made alone keeps it.
#include "core/save_group.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "support/run_cli.h"
#include "support/save_checks.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;
using testing_support::createErrorOf;
using testing_support::namesIn;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

TEST(SaveGroup, SavesAreMadeAtTheCommitWithTheirBackups) {
  TempDir tmp;
  writeBytes(tmp / "a.txt", "old a");
  writeBytes(tmp / "b.txt", "old b");
  writeBytes(tmp / "c.txt", "old c");
  const auto before = namesIn(tmp.path());
  SaveGroup group;
  ASSERT_EQ(SaveGroup::current(), &group);
  saveWithBackup((tmp / "a.txt").string(), "new a");
  writeFileAtomically((tmp / "new.txt").string(), "made");
  const auto streamed = StreamedSave::begin((tmp / "b.txt").string(), true);
  ASSERT_TRUE(streamed);
  streamed->write("new ");
  streamed->write("b");
  streamed->commit();
  saveWithBackup((tmp / "c.txt").string(), "new c");
  group.dropFrom(3);  // c's save goes, as for a file whose run failed after it
  EXPECT_EQ(group.size(), 3u);

  EXPECT_EQ(namesIn(tmp.path()), before);
  EXPECT_EQ(readBytes(tmp / "a.txt"), "old a");
  EXPECT_EQ(group.commit(), std::vector<std::string>(3));
  EXPECT_EQ(group.size(), 0u);
  EXPECT_EQ(readBytes(tmp / "a.txt"), "new a");
  EXPECT_EQ(readBytes(tmp / "a.$$$"), "old a");
  EXPECT_EQ(readBytes(tmp / "b.txt"), "new b");
  EXPECT_EQ(readBytes(tmp / "b.$$$"), "old b");
  EXPECT_EQ(readBytes(tmp / "new.txt"), "made");
  EXPECT_EQ(readBytes(tmp / "c.txt"), "old c");
  EXPECT_EQ(namesIn(tmp.path()).size(), before.size() + 3);
}

TEST(SaveGroup, AGroupGoneUncommittedLeavesEveryFileAsItWas) {
  TempDir tmp;
  writeBytes(tmp / "a.txt", "old a");
  const auto before = namesIn(tmp.path());
  {
    SaveGroup group;
    saveWithBackup((tmp / "a.txt").string(), "new a");
    writeFileAtomically((tmp / "new.txt").string(), "made");
  }
  EXPECT_EQ(SaveGroup::current(), nullptr);
  EXPECT_EQ(namesIn(tmp.path()), before);
  EXPECT_EQ(readBytes(tmp / "a.txt"), "old a");
}

TEST(SaveGroup, ASaveThatCannotTakeItsNameFailsAloneAndTakesItsBackupWith) {
  TempDir tmp;
  writeBytes(tmp / "a.txt", "old a");
  writeBytes(tmp / "b.txt", "old b");
  SaveGroup group;
  saveWithBackup((tmp / "a.txt").string(), "new a");
  saveWithBackup((tmp / "b.txt").string(), "new b");
  // Meanwhile a's name has gone to a folder, which no file replaces.
  fs::remove(tmp / "a.txt");
  fs::create_directory(tmp / "a.txt");
  const std::vector<std::string> errors = group.commit();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], createErrorOf(tmp / "a.txt", EISDIR));
  EXPECT_EQ(errors[1], "");
  EXPECT_FALSE(fs::exists(tmp / "a.$$$"));
  EXPECT_EQ(readBytes(tmp / "b.txt"), "new b");
  EXPECT_EQ(readBytes(tmp / "b.$$$"), "old b");
  EXPECT_EQ(namesIn(tmp.path()).size(), 3u);
}

TEST(SaveGroup, TheFirstSaveOfTwoThatShareABackupNameKeepsIt) {
  // Saved one after the other, a.txt makes a.$$$ and a.doc finds it there; so in a group.
  TempDir tmp;
  writeBytes(tmp / "a.txt", "old text");
  writeBytes(tmp / "a.doc", "old doc");
  SaveGroup group;
  saveWithBackup((tmp / "a.txt").string(), "new text");
  saveWithBackup((tmp / "a.doc").string(), "new doc");
  EXPECT_EQ(group.commit(), std::vector<std::string>(2));
  EXPECT_EQ(readBytes(tmp / "a.$$$"), "old text");
  EXPECT_EQ(readBytes(tmp / "a.doc"), "new doc");
  EXPECT_EQ(namesIn(tmp.path()).size(), 3u);
}

TEST(SaveGroup, AFileThatIsNotReplacedIsSavedAtOnce) {
  // A file with a second name is written in place: that cannot wait for the group.
  TempDir tmp;
  writeBytes(tmp / "a.txt", "old a");
  fs::create_hard_link(tmp / "a.txt", tmp / "link.txt");
  SaveGroup group;
  saveWithBackup((tmp / "a.txt").string(), "new a");
  EXPECT_EQ(group.size(), 0u);
  EXPECT_EQ(readBytes(tmp / "link.txt"), "new a");
  EXPECT_EQ(readBytes(tmp / "a.$$$"), "old a");
}

}  // namespace
}  // namespace trelvo2
