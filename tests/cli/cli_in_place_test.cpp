// trelvo2-cli -i where a save is hardest: a full file system, hard links, folders and files of
// other users, and runs killed at random moments. The old text is never lost.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/run_cli.h"
#include "support/save_checks.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;
using testing_support::CliResult;
using testing_support::createErrorOf;
using testing_support::kNobody;
using testing_support::kOtherGroup;
using testing_support::kOtherUser;
using testing_support::namesIn;
using testing_support::readBytes;
using testing_support::runCli;
using testing_support::runCliAs;
using testing_support::spawnCli;
using testing_support::TempDir;
using testing_support::writeBytes;

// A tmpfs of the given size on a fresh folder for the object's lifetime, where this process may
// mount one.
class SmallFileSystem {
 public:
  // dir_ is built before mounted_ because members start in declaration order, so its path already
  // exists when the mount is tried. mounted_ is true only when mount returns 0; otherwise the
  // object is just an empty temporary folder. For 1 << 20 the option text is
  // "size=1048576,mode=0755".
  explicit SmallFileSystem(std::size_t bytes)
      : mounted_(::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0,
                         ("size=" + std::to_string(bytes) + ",mode=0755").c_str()) == 0) {}
  // MNT_DETACH unmounts even while something under the mount is still open. dir_ is destroyed only
  // after this body, so the unmount always comes before the folder is let go.
  ~SmallFileSystem() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  // Copies are deleted so that exactly one object unmounts a given folder.
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }
  const fs::path& path() const { return dir_.path(); }

 private:
  // Must stay declared above mounted_, whose initializer reads dir_.path().
  TempDir dir_;
  bool mounted_;
};

// Fills the file system of folder until about `left` bytes are free.
void leaveFree(const fs::path& folder, std::uintmax_t left) {
  // The filler is sized from what is free now, so files written earlier on this file system are
  // counted.
  const std::uintmax_t available = fs::space(folder).available;
  // Needed because available - left would wrap around as an unsigned value if left were larger.
  ASSERT_GT(available, left);
  // With 900,000 bytes available and left 60,000, this writes 840,000 'f' bytes; tmpfs counts in
  // whole pages, so the room left is only about `left`.
  writeBytes(folder / "filler", std::string(available - left, 'f'));
}

// Returns `times` copies of line back to back, or an empty string for zero. The reserve makes a
// single allocation, e.g. 3 × 40,000 = 120,000 bytes for "x\r\n".
std::string repeated(const std::string& line, std::size_t times) {
  std::string text;
  text.reserve(line.size() * times);
  for (std::size_t k = 0; k < times; ++k) text += line;
  return text;
}

TEST(CliInPlace, FullFileSystemFailsBeforeTheFileIsTouched) {
  const std::string old = repeated("x\r\n", 40000);  // 120 KB; the new text is twice as long
  // Each 3-byte line "x\r\n" becomes the 6-byte "xxxx\r\n", so the new text is 240,000 bytes:
  // 120,000 more than the old.
  const std::string grown = repeated("xxxx\r\n", 40000);
  const std::vector<std::string> growing = {"-c", "replace-all", "--find=x", "--replace=xxxx"};
  // Root runs the CLI as this process; NobodyLockedFolder runs it as kNobody in a folder that user
  // can enter but cannot add names to.
  enum class User { Root, NobodyLockedFolder };
  struct Row {
    const char* name;
    User user;
    bool hardLink, oldBackup;
    // Bytes left free before the run. 60,000 cannot hold a 120,000-byte backup; 200,000 holds
    // either a backup or the 120,000 of growth but not both (240,000); 500,000 holds a backup plus
    // the whole 240,000-byte new text.
    std::uintmax_t free;
    const char* failing;  // the name the error gives, or nullptr when the save fits
  };
  const Row rows[] = {
      {"no room for the backup", User::Root, false, false, 60'000, "memo.$$$"},
      {"no room for the new file", User::Root, false, false, 200'000, "memo.txt"},
      {"hard link, no room for the backup", User::Root, true, false, 60'000, "memo.$$$"},
      {"hard link, no room to grow", User::Root, true, false, 200'000, "memo.txt"},
      {"hard link and an old backup, no room for a copy", User::Root, true, true, 60'000,
       "memo.txt"},
      {"hard link and an old backup, no room to grow", User::Root, true, true, 200'000, "memo.txt"},
      {"hard link, room for all", User::Root, true, false, 500'000, nullptr},
      // No copy can be made in a folder the user cannot write, but the growth is still
      // reserved before the first byte is written.
      {"locked folder, no room to grow", User::NobodyLockedFolder, false, false, 60'000,
       "memo.txt"},
      {"locked folder, room to grow", User::NobodyLockedFolder, false, false, 200'000, nullptr},
  };
  // Each row gets a fresh 1 MiB tmpfs, so the filler and files of one row never eat into the room
  // of the next.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const SmallFileSystem small(1 << 20);
    // GTEST_SKIP leaves the whole test body, so the remaining rows are skipped as well.
    if (!small.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    const fs::path folder = small.path() / "docs";
    fs::create_directory(folder);
    const fs::path file = folder / "memo.txt";
    writeBytes(file, old);
    // link.txt shares memo.txt's inode; afterwards both names must still show the same bytes.
    if (row.hardLink) fs::create_hard_link(file, folder / "link.txt");
    // An existing backup must survive with "kept" in it, whatever the row's outcome.
    if (row.oldBackup) writeBytes(folder / "memo.$$$", "kept");
    std::vector<std::string> args = growing;
    args.insert(args.end(), {"-i", file.string()});
    CliResult result;
    if (row.user == User::Root) {
      leaveFree(small.path(), row.free);
      // Snapshot taken after the filler is written, so it is compared only with what the CLI
      // itself leaves behind.
      const auto before = namesIn(folder);
      result = runCli(args);
      if (row.failing) {
        EXPECT_EQ(namesIn(folder), before);
      }
    } else {
      // The file becomes writable by all and the folder 0711, so kNobody can rewrite memo.txt but
      // cannot create a backup or any other name beside it.
      fs::permissions(file, fs::perms::all);
      fs::permissions(folder,
                      fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
      leaveFree(small.path(), row.free);
      result = runCliAs(kNobody, kNobody, args);
      // Success or failure, the locked folder must end up with no name but memo.txt.
      EXPECT_EQ(namesIn(folder), std::vector<std::string>{"memo.txt"});
    }
    if (row.failing) {
      EXPECT_EQ(result.exitCode, 1);
      // The message names the file that could not be created or grown, using ENOSPC's text, and
      // the old bytes stay as they were.
      EXPECT_EQ(result.err, "trelvo2-cli: " + createErrorOf(folder / row.failing, ENOSPC) + "\n");
      EXPECT_EQ(readBytes(file), old);
    } else {
      EXPECT_EQ(result.exitCode, 0) << result.err;
      EXPECT_EQ(readBytes(file), grown);
      // Only Root rows can write a backup, and on success it holds the old text.
      if (row.user == User::Root) {
        EXPECT_EQ(readBytes(folder / "memo.$$$"), old);
      }
    }
    if (row.hardLink) {
      EXPECT_EQ(readBytes(folder / "link.txt"), readBytes(file));
    }
    if (row.oldBackup) {
      EXPECT_EQ(readBytes(folder / "memo.$$$"), "kept");
    }
  }
}

TEST(CliInPlace, OtherUsersFilesAndFolders) {
  // chown to another owner needs root, so every row is skipped without it.
  if (::geteuid() != 0) GTEST_SKIP() << "files of other owners need root to make";
  TempDir tmp;
  // 0711 on tmp lets kNobody pass through to the open and locked folders below it.
  fs::permissions(tmp.path(),
                  fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  struct Row {
    const char* name;
    bool folderOpen;
    uid_t owner;
    gid_t group;
    mode_t mode;
    int exitCode;
    std::string err, text;
    std::vector<std::string> names;
  };
  const fs::path open = tmp / "open";
  const fs::path locked = tmp / "locked";
  // Worked cases: another owner's 0666 file is saved and a backup is made; with set-id bits 06777
  // the save fails with EPERM and leaves the text and names alone; a 0711 folder still allows an
  // in-place save with no backup.
  const Row rows[] = {
      {"file of another owner",
       true,
       kOtherUser,
       kOtherGroup,
       0666,
       0,
       "",
       "new",
       {"memo.$$$", "memo.txt"}},
      {"file of another owner with set-id bits",
       true,
       kOtherUser,
       kOtherGroup,
       06777,
       1,
       "trelvo2-cli: " + createErrorOf(open / "memo.txt", EPERM) + "\n",
       "old  ",
       {"memo.txt"}},
      {"own file, other group",
       true,
       kNobody,
       kOtherGroup,
       0664,
       0,
       "",
       "new",
       {"memo.$$$", "memo.txt"}},
      {"read-only folder", false, 0, 0, 0666, 0, "", "new", {"memo.txt"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path folder = row.folderOpen ? open : locked;
    // The open and locked folders are shared across rows, so each row first removes whatever the
    // last one left.
    fs::remove_all(folder);
    fs::create_directory(folder);
    // perms::all gives 0777, so kNobody may add a backup; the locked choice is 0711.
    fs::permissions(folder, row.folderOpen ? fs::perms::all
                                           : fs::perms::owner_all | fs::perms::group_exec |
                                                 fs::perms::others_exec);
    const fs::path file = folder / "memo.txt";
    // "old  " ends in two blanks, and the command replaces the whole of it with "new".
    writeBytes(file, "old  ");
    ASSERT_EQ(::chown(file.c_str(), row.owner, row.group), 0);
    // chmod runs after chown so the set-id bits checked later are the ones this row sets.
    ASSERT_EQ(::chmod(file.c_str(), row.mode), 0);
    const CliResult result =
        runCliAs(kNobody, kNobody,
                 {"-c", "replace-all", "--find=old  ", "--replace=new", "-i", file.string()});
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(readBytes(file), row.text);
    // After the run, owner, group and mode must be those set above; & 07777 keeps the permission
    // and set-id bits and drops the file type.
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, row.owner);
    EXPECT_EQ(st.st_gid, row.group);
    EXPECT_EQ(st.st_mode & 07777, row.mode);
    EXPECT_EQ(namesIn(folder), row.names);
    // Two names means a backup was made, and it must hold the old text in full.
    if (row.names.size() == 2) {
      EXPECT_EQ(readBytes(folder / "memo.$$$"), "old  ");
    }
  }
}

// Kills a 50 MB rewrite at random moments. Whatever the moment, the file holds its old or its
// new text, or the backup or a hidden copy beside it holds the old text in full; a backup is
// never anything but the old text, and nothing else is left behind.
TEST(CliInPlace, KilledAtRandomMomentsTheOldTextSurvives) {
  // 13 bytes × 4,000,000 = 52,000,000 bytes; trim-right drops the two blanks, so the trimmed text
  // is 44,000,000.
  const std::string old = repeated("text line  \r\n", 4'000'000);
  const std::string trimmed = repeated("text line\r\n", 4'000'000);
  struct Row {
    const char* name;
    bool hardLink, oldBackup;
  };
  // Without a link the file is replaced as a whole; with a link, an existing backup pushes the old
  // text into a hidden copy instead.
  const Row rows[] = {
      {"replaced", false, false},
      {"hard link, backup made", true, false},
      {"hard link, hidden copy", true, true},
  };
  std::random_device seed;
  // The seed goes into every failure trace, so a failing set of delays can be replayed.
  const unsigned seedValue = seed();
  std::mt19937 random(seedValue);
  SCOPED_TRACE("seed " + std::to_string(seedValue));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir tmp;
    const fs::path file = tmp / "memo.txt";
    // Output goes to a file beside tmp, not in it, so it never shows up among the names being
    // checked.
    const std::string out =
        (tmp.path().parent_path() / (tmp.path().filename().string() + ".out")).string();
    // reset removes every name except memo.txt and link.txt and rewrites memo.txt, bringing back
    // the state each run starts from.
    auto reset = [&] {
      for (const std::string& name : namesIn(tmp.path())) {
        if (name != "memo.txt" && name != "link.txt") fs::remove(tmp / name);
      }
      writeBytes(file, old);  // through the same inode, so a hard link stays one
      if (row.oldBackup) writeBytes(tmp / "memo.$$$", "kept");
    };
    writeBytes(file, old);
    if (row.hardLink) fs::create_hard_link(file, tmp / "link.txt");
    reset();
    const std::vector<std::string> args = {"-c", "trim-right", "-i", file.string()};
    // One whole run gives the span the kills fall in.
    const auto start = std::chrono::steady_clock::now();
    // The timed run must succeed and, by the following checks, leave no name starting with
    // ".trelvo2-".
    ASSERT_EQ(runCli(args).exitCode, 0);
    const auto span = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(readBytes(file), trimmed);
    // rfind(prefix, 0) == 0 is a starts-with test.
    for (const std::string& name : namesIn(tmp.path())) EXPECT_NE(name.rfind(".trelvo2-", 0), 0u);
    for (int kill = 0; kill < 2; ++kill) {
      reset();
      // The whole run's time in microseconds is scaled by a draw from [0, 1); a span of 800 ms and
      // a draw of 0.25 give 200,000 us.
      const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(span) *
                         std::uniform_real_distribution<double>(0.0, 1.0)(random);
      SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
      const pid_t pid = spawnCli(args, {}, out, out);
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(delay);
      ::kill(pid, SIGKILL);
      // waitpid reaps the killed child, so nothing it started is still writing when the files are
      // read.
      int status = 0;
      ::waitpid(pid, &status, 0);

      const std::string now = readBytes(file);
      // The old text counts as kept if the file itself still holds it, or any name checked below
      // does.
      bool oldKept = now == old;
      for (const std::string& name : namesIn(tmp.path())) {
        if (name == "memo.txt" || name == "link.txt") continue;
        const std::string bytes = readBytes(tmp / name);
        if (name == "memo.$$$" && row.oldBackup) {
          EXPECT_EQ(bytes, "kept");
        } else if (name == "memo.$$$") {
          EXPECT_EQ(bytes, old);
        } else {
          // Any other name must be a hidden copy, and it must hold a complete text, old or new.
          EXPECT_EQ(name.rfind(".trelvo2-", 0), 0u) << name;
          EXPECT_TRUE(bytes == old || bytes == trimmed) << name;
        }
        oldKept = oldKept || bytes == old;
      }
      EXPECT_TRUE(now == trimmed || oldKept) << "the file holds " << now.size() << " bytes";
      // A replaced file changes in one step.
      if (!row.hardLink) {
        EXPECT_TRUE(now == old || now == trimmed);
      }
      if (row.hardLink) {
        // A link count of 2 means memo.txt and link.txt still share one inode after the kill.
        EXPECT_EQ(fs::hard_link_count(file), 2u);
      }
    }
    // out lies outside tmp, so it has to be removed here.
    fs::remove(out);
  }
}

}  // namespace
}  // namespace trelvo2
