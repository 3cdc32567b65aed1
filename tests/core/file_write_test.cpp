// Saves that keep what the file had: links, owner, mode bits, attributes, other names, and
// targets that are no regular file; reads that stop at the size limit.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include "core/error.h"
#include "core/file_facts.h"
#include "core/file_io.h"
#include "core/temp_file_guard.h"
#include "support/run_cli.h"
#include "support/save_checks.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;
using testing_support::createErrorOf;
using testing_support::kNobody;
using testing_support::kOtherGroup;
using testing_support::kOtherUser;
using testing_support::namesIn;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// Runs f and returns the thrown Error's text, or "(no error)" when it returns.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

struct stat statOf(const fs::path& path) {
  struct stat st {};
  // lstat describes a symlink itself rather than its target; a failed call fails the test and
  // returns the zeroed struct.
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Runs f in a child process and returns what f returned, so the test sees the checks' values.
std::string inChild(const std::function<std::string()>& f) {
  int pipeFds[2];
  // Without a pipe nothing can be reported back, so a marker that matches no expected value is
  // returned and the comparison fails.
  if (::pipe(pipeFds) != 0) return "(no pipe)";
  const pid_t pid = ::fork();
  // The child runs f, writes its result to the pipe and leaves by _exit, so no atexit handlers or
  // stdio flushes run a second time in it.
  if (pid == 0) {
    ::close(pipeFds[0]);
    const std::string out = f();
    (void)!::write(pipeFds[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string out;
  char chunk[256];
  // read sees end of file only once the child exits and its write end closes; the parent's own
  // write end was closed above, or this loop would never stop.
  for (ssize_t n; (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;) out.append(chunk, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

// f as user nobody, with the given supplementary groups.
std::string asNobody(const std::vector<gid_t>& groups, const std::function<std::string()>& f) {
  return inChild([&] {
    // setgroups, then setgid, then setuid: once setuid drops privilege the other two calls would
    // be refused. Any failure returns a marker no test expects.
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(kNobody) != 0 ||
        ::setuid(kNobody) != 0) {
      return std::string("(could not become nobody)");
    }
    return f();
  });
}

// A folder that user nobody may enter, so children can reach the files in it.
fs::path openFolder(const TempDir& tmp, const std::string& name, fs::perms perms) {
  // Takes write for group and others off the temporary folder, 0777 becoming 0755, so nobody can
  // pass through it but not create names there.
  fs::permissions(tmp.path(), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  const fs::path folder = tmp / name;
  fs::create_directory(folder);
  // The caller's perms decide whether nobody may create names beside the file; all (0777) lets the
  // backup be made.
  fs::permissions(folder, perms);
  return folder;
}

// Through a symlink the new text goes into its target, and the link stays a link. The backup is a
// regular file with the target's old text.
TEST(FileWrite, LinksAreWrittenThroughAndStayLinks) {
  TempDir tmp;
  writeBytes(tmp / "real.txt", "old");
  fs::create_symlink("real.txt", tmp / "memo.txt");
  saveWithBackup((tmp / "memo.txt").string(), "new");
  EXPECT_TRUE(fs::is_symlink(tmp / "memo.txt"));
  EXPECT_EQ(readBytes(tmp / "real.txt"), "new");
  EXPECT_FALSE(fs::is_symlink(tmp / "memo.$$$"));
  EXPECT_EQ(readBytes(tmp / "memo.$$$"), "old");

  fs::create_symlink("nowhere.txt", tmp / "dangling.txt");
  const std::string dangling = (tmp / "dangling.txt").string();
  const std::string refused =
      "ファイル \"" + dangling + "\" を作成できません。" + std::strerror(ENOENT);
  // A dangling link is refused with ENOENT by both writers, and the target it names is never
  // created.
  EXPECT_EQ(errorOf([&] { writeFileAtomically(dangling, "x"); }), refused);
  EXPECT_EQ(errorOf([&] { saveWithBackup(dangling, "x"); }), refused);
  EXPECT_FALSE(fs::exists(tmp / "nowhere.txt"));
}

TEST(FileWrite, OwnerModeAndAttributesAreKept) {
  TempDir tmp;
  const fs::path file = tmp / "memo.txt";
  writeBytes(file, "old");
  ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
  // The set-user-id bit in 04751 and the owner set by chown must both survive the save.
  ASSERT_EQ(::chmod(file.c_str(), 04751), 0);
  // Setting a user attribute fails where the file system does not support one, so the attribute
  // check below runs only when this succeeded.
  const bool attributes = ::setxattr(file.c_str(), "user.tag", "kept", 4, 0) == 0;
  writeFileAtomically(file.string(), "new");
  const struct stat st = statOf(file);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(st.st_gid, kOtherGroup);
  // 07777 keeps the set-id, sticky and permission bits and drops the file type bits.
  EXPECT_EQ(st.st_mode & 07777, 04751u);
  EXPECT_EQ(readBytes(file), "new");
  if (attributes) {
    char value[8] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.tag", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
  }
}

TEST(FileWrite, FileOfAnotherOwnerIsRewrittenInPlaceAndKeepsItsOwner) {
  TempDir tmp;
  // The folder is open to nobody, but the file belongs to another user, so a save as nobody can
  // only rewrite the existing file.
  const fs::path folder = openFolder(tmp, "shared", fs::perms::all);
  const fs::path file = folder / "tool.sh";
  struct Row {
    mode_t mode;
    std::string error, text;
  };
  // Each row gives the mode set on the file, the error the child must report, and the text the
  // file must hold afterwards.
  const Row rows[] = {
      {0666, "(no error)", "new"},
      // Writing would clear the set-id bits, which only the owner may set again: refused.
      {06777, createErrorOf(file, EPERM), "old"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    writeBytes(file, "old");
    // Removes the backup a previous row made, so each row starts with the file alone in the
    // folder.
    fs::remove(folder / "tool.$$$");
    ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), row.mode), 0);
    // The inode is kept to show that the save wrote into the same file instead of putting a new
    // one in its place.
    const ino_t inode = statOf(file).st_ino;
    EXPECT_EQ(asNobody({}, [&] { return errorOf([&] { saveWithBackup(file.string(), "new"); }); }),
              row.error);
    EXPECT_EQ(readBytes(file), row.text);
    const struct stat st = statOf(file);
    EXPECT_EQ(st.st_ino, inode);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kOtherGroup);
    EXPECT_EQ(st.st_mode & 07777, row.mode);
    // The backup is made before the file is touched, and goes when the save fails.
    EXPECT_EQ(namesIn(folder).size(), row.text == "new" ? 2u : 1u);
    if (row.text == "new") {
      EXPECT_EQ(readBytes(folder / "tool.$$$"), "old");
    }
  }
}

TEST(FileWrite, FilesThatCannotBeReplacedAreWrittenInPlace) {
  TempDir tmp;
  // Several hard links: every name sees the new text, the backup keeps the old one apart.
  writeBytes(tmp / "a.txt", "old");
  // Two names for one inode: rename would split them, so the text must be written into the shared
  // file.
  fs::create_hard_link(tmp / "a.txt", tmp / "b.txt");
  saveWithBackup((tmp / "a.txt").string(), "new");
  EXPECT_EQ(readBytes(tmp / "b.txt"), "new");
  EXPECT_EQ(readBytes(tmp / "a.$$$"), "old");
  EXPECT_EQ(statOf(tmp / "a.txt").st_ino, statOf(tmp / "b.txt").st_ino);
  // A link count of 2 shows the backup added no third name to the inode.
  EXPECT_EQ(statOf(tmp / "a.txt").st_nlink, 2u);  // the backup is a copy, never a link
  // A second save finds the backup and keeps the old text in a hidden copy while it writes.
  saveWithBackup((tmp / "a.txt").string(), "newer");
  EXPECT_EQ(readBytes(tmp / "b.txt"), "newer");
  EXPECT_EQ(readBytes(tmp / "a.$$$"), "old");
  // Only these three names remain, so the hidden copy made during the second save is gone again.
  EXPECT_EQ(namesIn(tmp.path()), (std::vector<std::string>{"a.$$$", "a.txt", "b.txt"}));

  // A writable file in a folder the user cannot write: saved in place, the backup passed over.
  const fs::path locked = openFolder(
      tmp, "locked", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  writeBytes(locked / "memo.txt", "old text");
  fs::permissions(locked / "memo.txt", fs::perms::all);
  EXPECT_EQ(
      asNobody(
          {},
          [&] { return errorOf([&] { saveWithBackup((locked / "memo.txt").string(), "new"); }); }),
      "(no error)");
  EXPECT_EQ(readBytes(locked / "memo.txt"), "new");
  // memo.txt alone is left in the folder: no backup and no temporary file were made.
  EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);

  // Anything but a regular file is written into, never renamed over.
  fs::create_symlink("/dev/null", tmp / "null");
  // Through a link to /dev/null, both writers write into the device. The link remains, the device
  // stays a character file, and no backup is made.
  writeFileAtomically((tmp / "null").string(), "gone");
  saveWithBackup((tmp / "null").string(), "gone");
  EXPECT_TRUE(fs::is_symlink(tmp / "null"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_FALSE(fs::exists(tmp / "null.$$$"));
}

TEST(FileWrite, WriteAccessCountsSupplementaryGroups) {
  TempDir tmp;
  const fs::path folder = openFolder(tmp, "team", fs::perms::all);
  const fs::path file = folder / "memo.txt";
  writeBytes(file, "old");
  ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
  // Mode 0664 under another group: without that group, nobody sees the file as read-only ("R---").
  EXPECT_EQ(asNobody({}, [&] { return attributeText(*fileFacts(file.string())); }), "R---");
  // With the file's group as a supplementary group, the attributes show nothing and the save
  // succeeds.
  EXPECT_EQ(asNobody({kOtherGroup},
                     [&] {
                       const auto facts = fileFacts(file.string());
                       return std::string(facts ? attributeText(*facts) : "none") + " " +
                              errorOf([&] { saveWithBackup(file.string(), "new"); });
                     }),
            "---- (no error)");
  EXPECT_EQ(readBytes(file), "new");
}

TEST(FileWrite, LongNamesSave) {
  TempDir tmp;
  for (const std::size_t length : {249u, 255u}) {
    // Names of 249 and 255 bytes; ".txt" and ".$$$" are both four bytes long, so the backup name
    // has the same length as the file's.
    const fs::path file = tmp / (std::string(length - 4, 'n') + ".txt");
    saveWithBackup(file.string(), "one");
    saveWithBackup(file.string(), "two");
    EXPECT_EQ(readBytes(file), "two") << length;
    EXPECT_EQ(readBytes(tmp / (std::string(length - 4, 'n') + ".$$$")), "one") << length;
  }
  // Four names in the end, the two files and their two backups, with no temporary file left.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 4);
}

TEST(FileWrite, FailedSaveNamesTheFileAndLeavesNothingBehind) {
  // The child may write files of at most 4 bytes: a longer new text, or a backup of a longer old
  // one, cannot be written.
  struct Row {
    const char* name;
    bool hardLink, oldBackup;
    std::string old, text, failing;
  };
  // Rows naming memo.txt fail while writing the ten-byte new text. Rows naming memo.$$$ fail while
  // copying a ten-byte old file into the backup. The hardLink rows force writing in place, and
  // oldBackup puts a backup there first.
  const Row rows[] = {
      {"replaced", false, false, "old", "0123456789", "memo.txt"},
      {"in place, backup made", true, false, "old", "0123456789", "memo.txt"},
      {"in place, hidden copy", true, true, "old", "0123456789", "memo.txt"},
      {"backup of a replaced file", false, false, "0123456789", "ab", "memo.$$$"},
      {"backup of a file in place", true, false, "0123456789", "ab", "memo.$$$"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir tmp;
    const fs::path file = tmp / "memo.txt";
    writeBytes(file, row.old);
    if (row.hardLink) fs::create_hard_link(file, tmp / "link.txt");
    if (row.oldBackup) writeBytes(tmp / "memo.$$$", "kept");
    const auto before = namesIn(tmp.path());
    EXPECT_EQ(inChild([&] {
                // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with EFBIG instead of
                // killing the child.
                std::signal(SIGXFSZ, SIG_IGN);
                // Soft and hard limit both 4 bytes, so "old" (3 bytes) fits but ten bytes do not.
                const rlimit limit{4, 4};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                return errorOf([&] { saveWithBackup(file.string(), row.text); });
              }),
              createErrorOf(tmp / row.failing, EFBIG));
    // The file keeps its old text and the folder the same names, so no backup, hidden copy or
    // temporary file stays after the failure.
    EXPECT_EQ(readBytes(file), row.old);
    EXPECT_EQ(namesIn(tmp.path()), before);
    if (row.oldBackup) {
      EXPECT_EQ(readBytes(tmp / "memo.$$$"), "kept");
    }
  }
}

TEST(FileWrite, StaleBackupLinkIsNoHardLinkOfTheFile) {
  // An interrupted older save left the backup name as a second name of the file.
  for (const bool otherLink : {false, true}) {
    SCOPED_TRACE(otherLink);
    TempDir tmp;
    const fs::path file = tmp / "memo.txt";
    writeBytes(file, "old");
    // The stale backup name is a hard link to the file, and otherLink adds a third name.
    fs::create_hard_link(file, tmp / "memo.$$$");
    if (otherLink) fs::create_hard_link(file, tmp / "other.txt");
    saveWithBackup(file.string(), "new");
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(readBytes(tmp / "memo.$$$"), "old");
    // After the save the backup is its own inode with the old text, and the file's link count
    // drops to 1, or to 2 with the other name.
    EXPECT_NE(statOf(tmp / "memo.$$$").st_ino, statOf(file).st_ino);
    EXPECT_EQ(statOf(file).st_nlink, otherLink ? 2u : 1u);
    if (otherLink) {
      EXPECT_EQ(readBytes(tmp / "other.txt"), "new");
    }
    EXPECT_EQ(namesIn(tmp.path()).size(), otherLink ? 3u : 2u);
  }
}

// In a child that registers a pending temporary file, SIGTERM must remove the file. The child must
// still end by that signal, so the handler does not swallow it.
TEST(FileWrite, PendingTempFileGoesWithTheSignal) {
  TempDir tmp;
  const fs::path temp = tmp / ".pending";
  writeBytes(temp, "half");
  const pid_t pid = ::fork();
  if (pid == 0) {
    removeTempFileOnSignals();
    const PendingTempFile pending(temp.string());
    std::raise(SIGTERM);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_FALSE(fs::exists(temp));
}

TEST(FileRead, DescriptorsAndTheSizeLimit) {
  TempDir tmp;
  writeBytes(tmp / "in.txt", "skip rest");
  const int fd = ::open((tmp / "in.txt").c_str(), O_RDONLY);
  char skipped[5];
  // Reads the first five bytes, so readWholeFd must start at the descriptor's current offset and
  // return only "rest".
  ASSERT_EQ(::read(fd, skipped, 5), 5);
  EXPECT_EQ(readWholeFd(fd, "in"), "rest");
  ::close(fd);

  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  // A socket has no size to read ahead of time; closing the writing end gives the reader its end
  // of file after four bytes.
  ASSERT_EQ(::write(pair[1], "sock", 4), 4);
  ::close(pair[1]);
  EXPECT_EQ(readWholeFd(pair[0], "socket"), "sock");
  ::close(pair[0]);

  // A sparse file past the limit is refused by its size, before any reading.
  const fs::path huge = tmp / "huge.txt";
  writeBytes(huge, "");
  // 3 << 30 is 3 GiB, made sparse by resize_file, so the size check alone must turn it away with
  // kTooLargeText.
  fs::resize_file(huge, std::uintmax_t{3} << 30);
  EXPECT_EQ(errorOf([&] { readWholeFile(huge.string()); }), kTooLargeText);
}

TEST(FileRead, ReadForRewriteKeepsRoomToGrowInPlace) {
  TempDir tmp;
  const std::string text(1000, 'x');
  writeBytes(tmp / "in.txt", text);
  // Spare::ForRewrite must leave capacity of at least 1.5 times the size, 1500 bytes for this
  // 1000-byte file.
  const std::string bytes = readWholeFile((tmp / "in.txt").string(), Spare::ForRewrite);
  EXPECT_EQ(bytes, text);
  EXPECT_GE(bytes.capacity(), text.size() + text.size() / 2);
}

TEST(FileFacts, OnlyStarAndQuestionMarkAreWildcards) {
  TempDir tmp;
  for (const char* name : {"a1.txt", "a[1].txt", "b\\c.txt"}) writeBytes(tmp / name, "");
  struct Row {
    const char* pattern;
    const char* found;
  };
  // Brackets and backslashes match only themselves, so "[ab]1.txt" finds nothing. "*" must give
  // a1.txt, the least of the three names in byte order.
  const Row rows[] = {
      {"a[1].txt", "a[1].txt"}, {"a[1]*", "a[1].txt"}, {"a?.txt", "a1.txt"},
      {"b\\c.txt", "b\\c.txt"}, {"[ab]1.txt", ""},     {"*", "a1.txt"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FindDiskName((tmp / row.pattern).string()), row.found) << row.pattern;
  }
}

}  // namespace
}  // namespace trelvo2
