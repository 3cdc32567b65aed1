// trelvo2-cli with several input files: each rewritten in place or written into a folder, a
// failing file named while the others go on, and the command lines that cannot work.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run_cli.h"
#include "support/save_checks.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;
using testing_support::CliResult;
using testing_support::namesIn;
using testing_support::readBytes;
using testing_support::runCli;
using testing_support::TempDir;
using testing_support::writeBytes;

// args is taken by value and returned with each path appended in the order given.
std::vector<std::string> withFiles(std::vector<std::string> args,
                                   const std::vector<fs::path>& files) {
  for (const fs::path& file : files) args.push_back(file.string());
  return args;
}

// Returns the permission and set-id bits, or 0 when stat fails, so a missing file never matches a
// real mode.
mode_t modeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(CliManyFiles, RewritesEachFileInPlaceAsOneFileIs) {
  TempDir tmp;
  writeBytes(tmp / "a.txt", "a  \r\n");
  writeBytes(tmp / "b.txt", "b \n");
  ::chmod((tmp / "b.txt").c_str(), 0640);
  writeBytes(tmp / "real.txt", "r \r\n");
  // A relative link: the text is written to real.txt, while the backup takes the link's own name,
  // link.$$$.
  fs::create_symlink("real.txt", tmp / "link.txt");
  writeBytes(tmp / "kept.txt", "k \r\n");
  // An existing backup is left as it is: kept.$$$ still reads "older" after kept.txt is saved.
  writeBytes(tmp / "kept.$$$", "older");
  const CliResult result =
      runCli(withFiles({"-c", "trim-right", "--jobs=2", "-i"},
                       {tmp / "a.txt", tmp / "b.txt", tmp / "link.txt", tmp / "kept.txt"}));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(readBytes(tmp / "a.txt"), "a\r\n");
  EXPECT_EQ(readBytes(tmp / "a.$$$"), "a  \r\n");
  // Line ends come out as CRLF even where the input used LF: "b \n" becomes "b\r\n".
  EXPECT_EQ(readBytes(tmp / "b.txt"), "b\r\n");
  EXPECT_EQ(readBytes(tmp / "b.$$$"), "b \n");
  EXPECT_EQ(modeOf(tmp / "b.txt"), 0640u);
  // The link stays a link; the file it names is saved, with its backup beside the link's name.
  EXPECT_TRUE(fs::is_symlink(tmp / "link.txt"));
  EXPECT_EQ(readBytes(tmp / "real.txt"), "r\r\n");
  EXPECT_EQ(readBytes(tmp / "kept.txt"), "k\r\n");
  EXPECT_EQ(readBytes(tmp / "kept.$$$"), "older");
  EXPECT_EQ(namesIn(tmp.path()),
            (std::vector<std::string>{"a.$$$", "a.txt", "b.$$$", "b.txt", "kept.$$$", "kept.txt",
                                      "link.$$$", "link.txt", "real.txt"}));
}

// With -o, each result is written under its base name only, so in/sub/c.txt lands as out/c.txt.
TEST(CliManyFiles, WritesEachResultIntoTheFolderUnderItsOwnName) {
  TempDir tmp;
  fs::create_directories(tmp / "in" / "sub");
  fs::create_directory(tmp / "out");
  writeBytes(tmp / "in" / "a.txt", "a\n\nb\n");
  writeBytes(tmp / "in" / "sub" / "c.txt", "\nc");
  const CliResult result =
      runCli(withFiles({"-c", "delete-empty-lines", "-o", (tmp / "out").string()},
                       {tmp / "in" / "a.txt", tmp / "in" / "sub" / "c.txt"}));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(namesIn(tmp / "out"), (std::vector<std::string>{"a.txt", "c.txt"}));
  EXPECT_EQ(readBytes(tmp / "out" / "a.txt"), "a\r\nb\r\n");
  // A last line without a newline gets CRLF: "\nc" becomes "c\r\n".
  EXPECT_EQ(readBytes(tmp / "out" / "c.txt"), "c\r\n");
  EXPECT_EQ(readBytes(tmp / "in" / "a.txt"), "a\n\nb\n");
  // The inputs are left as they were, and no backup is made beside them.
  EXPECT_EQ(namesIn(tmp / "in"), (std::vector<std::string>{"a.txt", "sub"}));
}

// One file after another (--jobs=1), so the messages come in the order of the files.
TEST(CliManyFiles, AFailingFileIsNamedAndTheOthersGoOn) {
  TempDir tmp;
  // extract-lines-with keeps only the lines that contain x: one in a.txt, two in c.txt.
  writeBytes(tmp / "a.txt", "xa\r\nb\r\n");
  writeBytes(tmp / "c.txt", "c\r\nxc\r\nxd\r\n");
  fs::create_directory(tmp / "folder");
  const fs::path missing = tmp / "missing.txt";
  const CliResult result =
      runCli(withFiles({"-c", "extract-lines-with", "--phrase=x", "--jobs=1", "-i"},
                       {tmp / "a.txt", missing, tmp / "folder", tmp / "c.txt"}));
  EXPECT_EQ(result.exitCode, 1);
  // Lines reporting a success carry no "trelvo2-cli: " prefix, while errors do; the missing file
  // and the folder each get one error line, in file order.
  EXPECT_EQ(result.err, (tmp / "a.txt").string() + ": 1　行抽出しました！\n" +
                            "trelvo2-cli: " + missing.string() + ": ファイル \"" +
                            missing.string() + "\" は開けません。No such file or directory\n" +
                            "trelvo2-cli: " + (tmp / "folder").string() + ": cannot rewrite " +
                            (tmp / "folder").string() + " in place: not a regular file\n" +
                            (tmp / "c.txt").string() + ": 2　行抽出しました！\n");
  EXPECT_EQ(readBytes(tmp / "a.txt"), "xa\r\n");
  EXPECT_EQ(readBytes(tmp / "c.txt"), "xc\r\nxd\r\n");
  // Only the two files that were saved get backups.
  EXPECT_EQ(namesIn(tmp.path()),
            (std::vector<std::string>{"a.$$$", "a.txt", "c.$$$", "c.txt", "folder"}));
}

TEST(CliManyFiles, BadCommandLinesChangeNothing) {
  TempDir tmp;
  fs::create_directories(tmp / "sub");
  writeBytes(tmp / "a.txt", "a \r\n");
  writeBytes(tmp / "b.txt", "b \r\n");
  writeBytes(tmp / "sub" / "a.txt", "s \r\n");
  // hard.txt is the same inode as b.txt under another name.
  fs::create_hard_link(tmp / "b.txt", tmp / "hard.txt");
  const std::string a = (tmp / "a.txt").string(), b = (tmp / "b.txt").string();
  const std::string subA = (tmp / "sub" / "a.txt").string();
  const std::string hard = (tmp / "hard.txt").string();
  const std::string folder = (tmp / "sub").string();
  struct Row {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string tryHelp = "\nTry 'trelvo2-cli --help'.\n";
  // Each row is a command line that must be rejected, with exit code 2 and this exact message. Two
  // input files whose base names are both a.txt would collide in folder/a.txt.
  const Row rows[] = {
      {{a, b}, "several input files need -i or -o FOLDER" + tryHelp},
      {{"-o", a, a, b}, "-o with several input files names a folder, and '" + a + "' is none\n"},
      {{"-o", "-", a, b}, "-o with several input files names a folder, and '-' is none\n"},
      {{"-i", a, "-"}, "standard input cannot be one of several input files" + tryHelp},
      {{"--kind", a, b}, "--kind takes one input file" + tryHelp},
      {{"-o", folder, a, subA},
       "'" + a + "' and '" + subA + "' would both be written to '" + folder + "/a.txt'\n"},
      {{"-i", b, a, hard}, "'" + b + "' and '" + hard + "' are the same file\n"},
      {{"--jobs=0", "-i", a, b}, "--jobs needs a positive number, not '0'" + tryHelp},
      {{"--jobs", "two", "-i", a, b}, "--jobs needs a positive number, not 'two'" + tryHelp},
  };
  for (const Row& row : rows) {
    const CliResult result = runCli(row.args);
    EXPECT_EQ(result.exitCode, 2) << row.err;
    EXPECT_EQ(result.err, "trelvo2-cli: " + row.err);
    EXPECT_EQ(result.out, "");
  }
  // No row may create a backup or output file, or change a byte.
  EXPECT_EQ(namesIn(tmp.path()), (std::vector<std::string>{"a.txt", "b.txt", "hard.txt", "sub"}));
  EXPECT_EQ(namesIn(tmp / "sub"), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(readBytes(a), "a \r\n");
  EXPECT_EQ(readBytes(b), "b \r\n");
}
// The files of a batch are saved together at its end; one that fails in the middle of a batch
// is still named between its neighbours, and the others are saved.
TEST(CliManyFiles, AFileFailingInsideABatchIsNamedInItsPlace) {
  TempDir tmp;
  std::vector<fs::path> files;
  std::string expected;
  // Twelve names, of which f4 is never written, so its open error belongs between the f3 and f5
  // lines.
  for (int k = 0; k < 12; ++k) {
    files.push_back(tmp / ("f" + std::to_string(k) + ".txt"));
    if (k == 4) {
      expected += "trelvo2-cli: " + files.back().string() + ": ファイル \"" +
                  files.back().string() + "\" は開けません。No such file or directory\n";
      continue;
    }
    writeBytes(files.back(), "x\r\ny\r\n");
    expected += files.back().string() + ": 1　行抽出しました！\n";
  }
  const CliResult result =
      runCli(withFiles({"-c", "extract-lines-with", "--phrase=x", "--jobs=1", "-i"}, files));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, expected);
  for (int k = 0; k < 12; ++k) {
    if (k == 4) continue;
    EXPECT_EQ(readBytes(files[k]), "x\r\n") << k;
    EXPECT_EQ(readBytes(tmp / ("f" + std::to_string(k) + ".$$$")), "x\r\ny\r\n") << k;
  }
  // 11 saved files plus 11 backups give 22 names.
  EXPECT_EQ(namesIn(tmp.path()).size(), 22u);
}

// A pattern that does not compile fails every file alike: the first says so, and no other starts.
TEST(CliManyFiles, ABadPatternStopsTheRun) {
  TempDir tmp;
  // Enough files that the first worker's batch holds several.
  std::vector<fs::path> files;
  std::vector<std::string> names;
  // The loop runs over 'a' to 'l', giving twelve files, each holding the unbalanced "a(b".
  for (char name = 'a'; name < 'a' + 12; ++name) {
    names.push_back(std::string(1, name) + ".txt");
    files.push_back(tmp / names.back());
    writeBytes(files.back(), "a(b\r\n");
  }
  const CliResult result =
      runCli(withFiles({"-c", "delete-lines-matching", "--regex=a(b", "--jobs=1", "-i"}, files));
  EXPECT_EQ(result.exitCode, 2);
  // Only the start of the message is checked; the rest is the regex library's own text.
  const std::string first = "trelvo2-cli: " + files[0].string() + ": 正規表現に誤りがあります: ";
  EXPECT_EQ(result.err.substr(0, first.size()), first);
  // A single newline means only the first file was reported.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  // No backups were made and every name is unchanged.
  EXPECT_EQ(namesIn(tmp.path()), names);
}

// SIGTERM to the run ends it only once every worker has left its file whole: each file holds its
// old text or its new one, each backup the old text, and nothing else is left behind.
TEST(CliManyFiles, EndedBySigtermEveryFileStaysWhole) {
  TempDir tmp;
  std::string old, trimmed;
  // 200,000 lines × 13 bytes gives 2,600,000 bytes per file, so a save takes long enough to
  // interrupt.
  for (int line = 0; line < 200'000; ++line) {
    old += "text line  \r\n";
    trimmed += "text line\r\n";
  }
  std::vector<fs::path> files;
  for (int k = 0; k < 12; ++k) {
    files.push_back(tmp / ("f" + std::to_string(k) + ".txt"));
    writeBytes(files.back(), old);
  }
  // The log sits beside tmp so it stays out of the names being checked.
  const std::string log = (tmp.path().parent_path() / (tmp.path().filename().string() + ".log"));
  const pid_t pid = testing_support::spawnCli(
      withFiles({"-c", "trim-right", "--jobs=2", "-i"}, files), {}, log, log);
  ASSERT_GT(pid, 0);
  // Waits until f0 or f1 has a backup, which shows a save is already under way.
  while (!fs::exists(tmp / "f0.$$$") && !fs::exists(tmp / "f1.$$$")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  fs::remove(log);
  // The process must end by the signal itself, not by a normal exit after finishing every file.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before the signal came";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  // Counts the files already trimmed; a .$$$ backup must hold the old text, and any other name
  // must be a .txt holding a whole text.
  std::size_t done = 0;
  for (const std::string& name : namesIn(tmp.path())) {
    SCOPED_TRACE(name);
    const std::string bytes = readBytes(tmp / name);
    if (name.ends_with(".$$$")) {
      EXPECT_EQ(bytes, old);
    } else {
      ASSERT_TRUE(name.ends_with(".txt"));
      EXPECT_TRUE(bytes == old || bytes == trimmed);
      done += bytes == trimmed;
    }
  }
  // Fewer than twelve done shows the signal arrived before the run was over.
  EXPECT_LT(done, files.size());
  // No worker outlives the run to go on with the files.
  const auto names = namesIn(tmp.path());
  // If any process were still at work, names would appear or vanish within these 500 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(namesIn(tmp.path()), names);
  for (const fs::path& file : files) EXPECT_TRUE(fs::exists(file)) << file;
}

// A chain over many files gives the same bytes, backups and messages whether the files run one
// at a time or two at once.
TEST(CliManyFiles, TwoJobsGiveTheBytesOfOne) {
  const std::vector<std::string> chain = {"-c", "delete-empty-lines", "-c",           "trim-right",
                                          "-c", "extract-lines-with", "--phrase=keep"};
  std::vector<std::string> texts;
  for (int k = 0; k < 24; ++k) {
    std::string text;
    for (int line = 0; line < 40 + k * 7; ++line) {
      // A line is a keep line when (line * k) % 3 == 0, so every line of f0 is one; otherwise
      // every fifth line is empty. File k has 40 + 7k lines, so f23 has 201.
      text += (line * k) % 3 == 0 ? "\x95\x5c keep \r\n" : line % 5 == 0 ? "\n" : "text \t\r";
    }
    texts.push_back(text);
  }
  // Writes the same texts into dir and runs the chain on all of them with the given --jobs.
  auto runWith = [&](const std::string& jobs, const TempDir& dir) {
    std::vector<fs::path> files;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      files.push_back(dir / ("f" + std::to_string(k) + ".txt"));
      writeBytes(files.back(), texts[k]);
    }
    std::vector<std::string> args = chain;
    args.insert(args.end(), {"--jobs=" + jobs, "-i"});
    const CliResult result = runCli(withFiles(args, files));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result;
  };
  const TempDir one, two;
  const CliResult first = runWith("1", one);
  const CliResult second = runWith("2", two);
  EXPECT_EQ(namesIn(one.path()), namesIn(two.path()));
  for (const std::string& name : namesIn(one.path())) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readBytes(one / name), readBytes(two / name));
  }
  // Every file has a backup: 2 × 24 = 48 names.
  EXPECT_EQ(namesIn(one.path()).size(), 2 * texts.size());
  std::string kept;  // the first file holds nothing but lines to keep
  // Trimming and extraction leave f0's 40 lines as keep lines without the trailing blank.
  for (int line = 0; line < 40; ++line) kept += "\x95\x5c keep\r\n";
  EXPECT_EQ(readBytes(one / "f0.txt"), kept);
  // Each file's message is one line under its name; only their order may differ.
  auto sortedLines = [](const std::string& text, const fs::path& folder) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at).substr(folder.string().size()));
      at = end + 1;
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  };
  EXPECT_EQ(sortedLines(first.err, one.path()), sortedLines(second.err, two.path()));
  // Exactly one message line per file: 24.
  EXPECT_EQ(sortedLines(first.err, one.path()).size(), texts.size());
}

}  // namespace
}  // namespace trelvo2
