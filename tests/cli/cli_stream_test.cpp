// trelvo2-cli on a chain that streams: what it writes, tells and returns is what the same chain
// gives on the whole document (--select holds it whole), from a file, a redirected file and a
// pipe alike.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include <string>
#include <vector>

#include "support/run_cli.h"

namespace trelvo2 {
namespace {

using testing_support::CliResult;
using testing_support::readBytes;
using testing_support::runCli;
using testing_support::TempDir;
using testing_support::writeBytes;

// The input given on a pipe: cat writes the file into the program's standard input.
CliResult runCliOnPipe(const std::vector<std::string>& args, const std::string& file) {
  // Output and error go to files in a fresh temporary directory and are read back once the child
  // has ended.
  TempDir dir;
  const std::string out = (dir / "out").string();
  const std::string err = (dir / "err").string();
  // The shell gets the input file as $0, so cat reads it and pipes it into the command words the
  // shell holds as "$@"; the program then sees a pipe on standard input, never a file it could
  // seek or stat.
  const pid_t pid =
      testing_support::spawnCli(args, "", out, err, {"sh", "-c", "cat \"$0\" | \"$@\"", file});
  CliResult result;
  int status = 0;
  // Only a normal exit sets exitCode; a failed spawn, a failed wait or a death by signal leave it
  // as CliResult starts.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  }
  // Both files are read even when no exit code was taken, so a crashed run still shows what it
  // wrote.
  result.out = readBytes(out);
  result.err = readBytes(err);
  return result;
}

// All three channels must match byte for byte, so a warning or error line that differs between
// streaming and whole-document runs fails the case just as changed output would.
void expectSame(const CliResult& streamed, const CliResult& whole) {
  EXPECT_EQ(streamed.exitCode, whole.exitCode);
  EXPECT_EQ(streamed.out, whole.out);
  EXPECT_EQ(streamed.err, whole.err);
}

TEST(CliStream, GivesWhatTheWholeDocumentGives) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
  };
  // The length 12 is given because the literal holds NULs that would end a C string early: 2 BOM
  // bytes plus 10 more.
  const std::string utf16(
      "\xff\xfe"
      "a\0 \0\r\0\n\0\x68\x88",
      12);  // "a " CR LF 表
  // The cases mix CR LF, lone LF, lone CR, NUL, empty input, a filter that keeps no line, parallel
  // jobs, raw mode, UTF-8 output and UTF-16 input; an unbalanced "(" in a regex, alone or after
  // another step, makes the failure paths compare as well.
  const std::vector<Case> cases = {
      {{"-c", "trim-right", "-c", "delete-empty-lines"}, "a  \r\n\r\nb\t\nc \rd\0e"},
      {{"-c", "extract-lines-with", "--phrase=b", "-c", "count-characters"}, "ab\nc\r\nb"},
      {{"-c", "extract-lines-with", "--phrase=zz"}, "ab\r\n"},
      {{"-c", "extract-lines-with", "--phrase=zz", "-c", "count-characters"}, ""},
      {{"-c", "delete-lines-matching", "--regex=("}, "ab\r\n"},
      {{"-c", "extract-lines-with", "--phrase=b", "-c", "delete-lines-matching", "--regex=("},
       "ab\r\n"},
      {{"-c", "extract-lines-with", "--phrase=b", "-c", "extract-lines-matching", "--regex=a("},
       "ab\r\n"},
      {{"-c", "delete-tabs", "--jobs=2", "-c", "half-to-full"}, "a\tｶ\r\nb"},
      {{"--raw", "-c", "delete-duplicate-lines"}, "a\na\r\na\r\na\r\r\n"},
      {{"--to=utf-8", "-c", "full-to-half"}, "\x82\x60\x82\xA0\x80\r\n"},
      {{"-c", "trim-right"}, utf16},
      {{"-c", "trim-right"}, ""},
      // Numbered lines: a first pass counts the lines of a file (a pipe is held whole), through
      // the steps before.
      {{"-c", "number-lines-left"}, "a\r\nb\nc\rd\r\n\r\ne"},
      {{"-c", "delete-empty-lines", "--jobs=2", "-c", "number-lines-right-comma"},
       "\r\n\r\na\r\n\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj"},
      {{"--raw", "-c", "number-lines-left"}, std::string("a\nb\r\n\0c\r", 8)},
      {{"-c", "number-lines-left"}, utf16},
      {{"-c", "number-lines-left"}, ""},
      // A phrase holding a line break.
      {{"-c", "delete-phrase", "--phrase=\r\n"}, "a\r\nb\nc"},
      {{"-c", "break-after", "--text=b\r\n"}, "ab\r\nB\r\nc\x95\x5C\r\n"},
  };
  // One input file serves every case and is rewritten before that case's four runs.
  TempDir tmp;
  const std::string file = (tmp / "in.txt").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args) + " on " + ::testing::PrintToString(c.input));
    writeBytes(file, c.input);
    std::vector<std::string> whole = c.args;
    // --select=0 holds the document whole, so this run is the reference that the three streaming
    // runs are measured against.
    whole.push_back("--select=0");
    std::vector<std::string> named = c.args;
    named.push_back(file);
    // The reference reads the file redirected onto standard input.
    const CliResult expected = runCli(whole, file);
    // The file named on the command line.
    expectSame(runCli(named), expected);
    // The same file redirected onto standard input.
    expectSame(runCli(c.args, file), expected);
    // The same bytes arriving on a pipe through cat.
    expectSame(runCliOnPipe(c.args, file), expected);
  }
}

// What a run leaves in the files it saves, beside what it writes and returns.
struct Saved {
  // The run's exit code, output and error text.
  CliResult run;
  std::vector<std::string> files;  // each file's bytes, or "-" for none
  // The st_mode of each file, or 0 when it is absent, so permission bits are compared too.
  std::vector<mode_t> modes;
};

// Runs the command first, then looks at each path in order, so the vectors line up with the list
// given; a missing file yields "-" and mode 0, which makes "never created" part of what the two
// runs must agree on.
Saved runSaving(const std::vector<std::string>& args, const std::vector<std::string>& files) {
  Saved saved{runCli(args), {}, {}};
  for (const std::string& file : files) {
    struct stat st {};
    const bool there = ::stat(file.c_str(), &st) == 0;
    saved.files.push_back(there ? readBytes(file) : "-");
    saved.modes.push_back(there ? st.st_mode : 0);
  }
  return saved;
}

TEST(CliStream, SavesWhatTheWholeDocumentSaves) {
  TempDir tmp;
  const std::string a = (tmp / "a.txt").string();
  const std::string b = (tmp / "b").string();
  const std::string out = (tmp / "out.txt").string();
  const std::string dir = (tmp / "dir").string();
  std::filesystem::create_directory(dir);
  // Every path a run could write: both inputs, their ".$$$" backups, the -o target, and the
  // per-file outputs inside dir when -o names a directory.
  const std::vector<std::string> seen = {
      a, b, tmp / "a.$$$", tmp / "b.$$$", out, dir + "/a.txt", dir + "/b"};
  struct Case {
    std::vector<std::string> args;
    bool oldBackup;  // a backup is there already, which a save keeps as it is
  };
  // The cases cover a chain, a conversion to UTF-8, a filter that keeps no line, an -o into a
  // directory that does not exist, -i with and without a prior backup, a numbering pass, -i on two
  // files, and -o dir with two files and two jobs.
  const std::vector<Case> cases = {
      {{"-c", "trim-right", "-c", "delete-empty-lines", "-o", out, a}, false},
      {{"--to=utf-8", "-c", "full-to-half", "-o", out, a}, false},
      {{"-c", "extract-lines-with", "--phrase=zz", "-o", out, a}, false},
      {{"-c", "trim-right", "-o", dir + "/none/out.txt", a}, false},
      {{"-c", "trim-right", "-c", "count-characters", "-i", a}, false},
      {{"-c", "trim-right", "-i", a}, true},
      {{"-c", "number-lines-right", "-i", a}, false},
      {{"--to=utf-8", "-c", "delete-tabs", "-i", a, b}, false},
      {{"-c", "trim-right", "--jobs=2", "-o", dir, a, b}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // Removes everything a previous run may have left and rewrites the inputs, so the reference
    // run and the streamed run start from the same files; the 0640 mode is set again because a
    // save may have replaced a.
    const auto prepare = [&] {
      for (const std::string& file : seen) std::filesystem::remove(file);
      writeBytes(a, "a \t\r\n\r\n\x82\x60\x80 \rb");
      writeBytes(b, "\t\x82\xA0\r\n\n");
      ::chmod(a.c_str(), 0640);
      if (c.oldBackup) writeBytes(tmp / "a.$$$", "old");
    };
    prepare();
    std::vector<std::string> whole = c.args;
    // Put at the front, ahead of the options and file names that end each argument list.
    whole.insert(whole.begin(), "--select=0");
    const Saved expected = runSaving(whole, seen);
    prepare();
    const Saved streamed = runSaving(c.args, seen);
    expectSame(streamed.run, expected.run);
    EXPECT_EQ(streamed.files, expected.files);
    EXPECT_EQ(streamed.modes, expected.modes);
  }
}

// A missing input gives exit code 1 and the same error text whether or not the document is held
// whole.
TEST(CliStream, MissingInputFailsAsTheWholeDocumentDoes) {
  TempDir tmp;
  const std::string missing = (tmp / "missing.txt").string();
  const CliResult streamed = runCli({"-c", "trim-right", missing});
  expectSame(streamed, runCli({"-c", "trim-right", "--select=0", missing}));
  EXPECT_EQ(streamed.exitCode, 1);
}

TEST(CliStream, JobsTakesACountFromOne) {
  // Zero, a non-number and a negative count are each refused as a usage error, exit code 2, with
  // the same message.
  for (const std::string jobs : {"--jobs=0", "--jobs=x", "--jobs=-2"}) {
    const CliResult result = runCli({"-c", "trim-right", jobs});
    EXPECT_EQ(result.exitCode, 2) << jobs;
    EXPECT_NE(result.err.find("--jobs needs a positive number"), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace trelvo2
