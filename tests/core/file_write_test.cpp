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

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>

#include "core/error.h"
#include "core/file_facts.h"
#include "core/file_io.h"
#include "core/temp_file_guard.h"
#include "support/run_cli.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

constexpr uid_t kOtherUser = 1234;
constexpr gid_t kOtherGroup = 4321;
constexpr uid_t kNobody = 65534;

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
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Runs f in a child process as user nobody (with the given supplementary groups) and returns
// what f returned, so the test sees the checks' values.
std::string asNobody(const std::vector<gid_t>& groups, const std::function<std::string()>& f) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "(no pipe)";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string out = "(could not become nobody)";
    if (::setgroups(groups.size(), groups.data()) == 0 && ::setgid(kNobody) == 0 &&
        ::setuid(kNobody) == 0) {
      out = f();
    }
    (void)!::write(pipeFds[1], out.data(), out.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string out;
  char chunk[256];
  for (ssize_t n; (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;) out.append(chunk, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

// A folder that user nobody may enter, so children can reach the files in it.
fs::path openFolder(const TempDir& tmp, const std::string& name, fs::perms perms) {
  fs::permissions(tmp.path(), fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  const fs::path folder = tmp / name;
  fs::create_directory(folder);
  fs::permissions(folder, perms);
  return folder;
}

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
  EXPECT_EQ(errorOf([&] { writeFileAtomically(dangling, "x"); }), refused);
  EXPECT_EQ(errorOf([&] { saveWithBackup(dangling, "x"); }), refused);
  EXPECT_FALSE(fs::exists(tmp / "nowhere.txt"));
}

TEST(FileWrite, OwnerModeAndAttributesAreKept) {
  TempDir tmp;
  const fs::path file = tmp / "memo.txt";
  writeBytes(file, "old");
  ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(::chmod(file.c_str(), 04751), 0);
  const bool attributes = ::setxattr(file.c_str(), "user.tag", "kept", 4, 0) == 0;
  writeFileAtomically(file.string(), "new");
  const struct stat st = statOf(file);
  EXPECT_EQ(st.st_uid, kOtherUser);
  EXPECT_EQ(st.st_gid, kOtherGroup);
  EXPECT_EQ(st.st_mode & 07777, 04751u);
  EXPECT_EQ(readBytes(file), "new");
  if (attributes) {
    char value[8] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.tag", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
  }
}

TEST(FileWrite, ReplacementThatCannotKeepTheOwnerDropsSetIdBits) {
  TempDir tmp;
  const fs::path folder = openFolder(tmp, "shared", fs::perms::all);
  const fs::path file = folder / "tool.sh";
  writeBytes(file, "old");
  ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(::chmod(file.c_str(), 06777), 0);
  EXPECT_EQ(asNobody({}, [&] { return errorOf([&] { saveWithBackup(file.string(), "new"); }); }),
            "(no error)");
  EXPECT_EQ(readBytes(file), "new");
  EXPECT_EQ(statOf(file).st_mode & 07777, 0777u);
}

TEST(FileWrite, FilesThatCannotBeReplacedAreWrittenInPlace) {
  TempDir tmp;
  // Several hard links: every name sees the new text, the backup keeps the old one apart.
  writeBytes(tmp / "a.txt", "old");
  fs::create_hard_link(tmp / "a.txt", tmp / "b.txt");
  saveWithBackup((tmp / "a.txt").string(), "new");
  EXPECT_EQ(readBytes(tmp / "b.txt"), "new");
  EXPECT_EQ(readBytes(tmp / "a.$$$"), "old");
  EXPECT_EQ(statOf(tmp / "a.txt").st_ino, statOf(tmp / "b.txt").st_ino);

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
  EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);

  // Anything but a regular file is written into, never renamed over.
  fs::create_symlink("/dev/null", tmp / "null");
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
  EXPECT_EQ(asNobody({}, [&] { return attributeText(*fileFacts(file.string())); }), "R---");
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
    const fs::path file = tmp / (std::string(length - 4, 'n') + ".txt");
    saveWithBackup(file.string(), "one");
    saveWithBackup(file.string(), "two");
    EXPECT_EQ(readBytes(file), "two") << length;
    EXPECT_EQ(readBytes(tmp / (std::string(length - 4, 'n') + ".$$$")), "one") << length;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 4);
}

TEST(FileWrite, FailedSaveNamesTheFileAndLeavesNothingBehind) {
  TempDir tmp;
  const fs::path file = tmp / "memo.txt";
  writeBytes(file, "old");
  // The child may write files of at most 4 bytes: the new text cannot be written.
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4, 4};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool named =
        errorOf([&] { saveWithBackup(file.string(), "0123456789"); }) ==
        "ファイル \"" + file.string() + "\" を作成できません。" + std::strerror(EFBIG);
    ::_exit(named ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readBytes(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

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
  ASSERT_EQ(::read(fd, skipped, 5), 5);
  EXPECT_EQ(readWholeFd(fd, "in"), "rest");
  ::close(fd);

  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  ASSERT_EQ(::write(pair[1], "sock", 4), 4);
  ::close(pair[1]);
  EXPECT_EQ(readWholeFd(pair[0], "socket"), "sock");
  ::close(pair[0]);

  // A sparse file past the limit is refused by its size, before any reading.
  const fs::path huge = tmp / "huge.txt";
  writeBytes(huge, "");
  fs::resize_file(huge, std::uintmax_t{3} << 30);
  EXPECT_EQ(errorOf([&] { readWholeFile(huge.string()); }), kTooLargeText);
}

TEST(FileRead, ReadForRewriteKeepsRoomToGrowInPlace) {
  TempDir tmp;
  const std::string text(1000, 'x');
  writeBytes(tmp / "in.txt", text);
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
