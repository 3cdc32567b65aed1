// trelvo2-cli end to end: pipes, files, in-place saving and errors that leave files untouched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "commands/frame/command_table.h"
#include "commands/frame/menu_outline.h"
#include "support/run_cli.h"
#include "support/scoped_env.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runCli;
using testing_support::TempDir;
using testing_support::writeBytes;

// Steps run in the order given: delete-tabs leaves "a ", trim-right then drops the trailing blank
// and the two-byte character after b, delete-empty-lines drops the empty line, and the LF breaks
// come out as CR LF, with one added after the last line.
TEST(Cli, PipesAndAppliesCommandsInOrder) {
  TempDir tmp;
  writeBytes(tmp / "in.txt", "a \t\n\nb\x81\x40 ");
  const auto result = runCli({"-c", "delete-tabs", "-c", "trim-right", "-c", "delete-empty-lines"},
                             (tmp / "in.txt").string());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "a\r\nb\r\n");
  EXPECT_EQ(result.err, "");
}

// An option's value can follow "=" in a long option or sit right after the letter in a short one;
// the result is the same as the separate-word form.
TEST(Cli, OptionsTakeTheirValuesInTheSameWordToo) {
  TempDir tmp;
  writeBytes(tmp / "in.txt", "a \t\n");
  const std::string out = (tmp / "out.txt").string();
  const auto result =
      runCli({"--command=delete-tabs", "-ctrim-right", "-o" + out, (tmp / "in.txt").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(readBytes(out), "a\r\n");
}

// The length 10 is given because of the NULs. A UTF-16 file with its BOM is converted, a NUL reads
// as a blank, and a file holding only the two BOM bytes passes through as those bytes.
TEST(Cli, ReadsAsOpenDoes) {
  TempDir tmp;
  writeBytes(tmp / "utf16.txt", std::string("\xff\xfe"
                                            "a\0\r\0\n\0\x68\x88",
                                            10));  // a CR LF 表
  writeBytes(tmp / "nul.txt", std::string("a\0b", 3));
  EXPECT_EQ(runCli({(tmp / "utf16.txt").string()}).out, "a\r\n\x95\x5c\r\n");
  EXPECT_EQ(runCli({(tmp / "nul.txt").string()}).out, "a b");
  writeBytes(tmp / "ff-fe.txt", "\xff\xfe");
  EXPECT_EQ(runCli({(tmp / "ff-fe.txt").string()}).out, "\xff\xfe");
}

// The first -i run saves the original beside the file as memo.$$$; the second run finds that
// backup there and leaves it holding "one  ".
TEST(Cli, InPlaceKeepsTheFirstBackup) {
  TempDir tmp;
  const fs::path file = tmp / "memo.txt";
  writeBytes(file, "one  ");
  ASSERT_EQ(runCli({"-c", "trim-right", "-i", file.string()}).exitCode, 0);
  EXPECT_EQ(readBytes(file), "one\r\n");
  EXPECT_EQ(readBytes(tmp / "memo.$$$"), "one  ");
  writeBytes(file, "two ");
  ASSERT_EQ(runCli({"-c", "delete-blanks", "-i", file.string()}).exitCode, 0);
  EXPECT_EQ(readBytes(file), "two");
  EXPECT_EQ(readBytes(tmp / "memo.$$$"), "one  ");
  std::vector<std::string> leftovers;
  // Exactly two entries, the file and its backup, show that neither run left a temporary file
  // behind.
  for (const auto& entry : fs::directory_iterator(tmp.path())) {
    leftovers.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(leftovers.size(), 2u);
}

// Exit code 1 marks a file that cannot be read or written, 2 a usage error; in every row standard
// output is empty and neither file nor any backup is changed.
TEST(Cli, ErrorsSayWhyAndTouchNothing) {
  TempDir tmp;
  const fs::path file = tmp / "keep.txt";
  writeBytes(file, "keep ");
  const fs::path readOnly = tmp / "ro.txt";
  writeBytes(readOnly, "keep ");
  // Read permission only, so the -i row cannot write the file back.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Row {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const Row rows[] = {
      {{(tmp / "missing.txt").string()},
       1,
       "ファイル \"" + (tmp / "missing.txt").string() + "\" は開けません。"},
      {{"-c", "no-such-command", file.string()}, 2, "unknown command 'no-such-command'"},
      {{"-c", "trim-right", "--width=3", file.string()}, 2, "unknown parameter --width"},
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"-i"}, 2, "-i needs an input file"},
      {{"-c", "trim-right", "-o", (tmp / "no-dir" / "out.txt").string(), file.string()},
       1,
       "を作成できません。"},
      {{"-c", "trim-right", "-i", readOnly.string()},
       1,
       "ファイル \"" + readOnly.string() + "\" を作成できません。"},
      {{"-c", "trim-right", "-i", "/dev/null"}, 1, "not a regular file"},
      {{"-o", "a.txt", "-o", "b.txt", file.string()}, 2, "-o given more than once"},
      {{"-i", "-i", file.string()}, 2, "-i given more than once"},
      {{"--select=0", "--select=1", file.string()}, 2, "--select given more than once"},
      {{"--to=utf-8", "--to", "utf-8", file.string()}, 2, "--to given more than once"},
      {{"-c", "delete-phrase", "--phrase=a", "--phrase", "b", file.string()},
       2,
       "--phrase given more than once for command delete-phrase"},
      {{"--raw=1", file.string()}, 2, "unknown option '--raw=1'"},
      {{"--kind", "--kind", file.string()}, 2, "only one of"},
      {{"--list", "--kind"}, 2, "only one of"},
      {{"-c", "trim-right", "--list"}, 2, "-c cannot be used with"},
      {{"--kind", "-o", "out.txt", file.string()}, 2, "-o and -i cannot be used with"},
      {{"--list", file.string()}, 2, "take no input file"},
      {{"-c", "delete-lines-matching", "--regex=a(b", "-i", file.string()},
       2,
       "正規表現に誤りがあります: "},
  };
  for (const Row& row : rows) {
    const auto result = runCli(row.args);
    EXPECT_EQ(result.exitCode, row.exitCode) << row.message;
    // The message must sit on the first line of the error text, after the "trelvo2-cli: " prefix;
    // any later lines are not checked.
    const std::string firstLine = result.err.substr(0, result.err.find('\n'));
    EXPECT_EQ(firstLine.rfind("trelvo2-cli: ", 0), 0u) << result.err;
    EXPECT_NE(firstLine.find(row.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
  // Checked after all rows, so no row may have touched either file or made a backup.
  EXPECT_EQ(readBytes(file), "keep ");
  EXPECT_EQ(readBytes(readOnly), "keep ");
  EXPECT_FALSE(fs::exists(tmp / "keep.$$$"));
  EXPECT_FALSE(fs::exists(tmp / "ro.$$$"));
}

TEST(Cli, PatternTooComplexChangesNothing) {
  TempDir tmp;
  const fs::path file = tmp / "a.txt";
  // One line of 1,048,576 'a' bytes; no match is possible since the pattern needs a byte other
  // than 'a', so the nested star makes the matcher try a great many splits.
  const std::string text = std::string(1 << 20, 'a') + "\r\n";
  writeBytes(file, text);
  // The run must fail with exit code 1 and this exact message and leave the file as it was, -i
  // notwithstanding.
  const auto result =
      runCli({"-c", "extract-lines-matching", "--regex=(a*)*[^a]", "-i", file.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "trelvo2-cli: 正規表現の照合が複雑すぎます\n");
  EXPECT_EQ(readBytes(file), text);
}

TEST(Cli, StandardOutputNamesAndTheEndOfOptions) {
  TempDir tmp;
  writeBytes(tmp / "-x.txt", "a \r\n");
  // Both "-" and "/dev/stdout" name standard output, and "--" ends the options so a file whose
  // name starts with '-' is taken as input.
  for (const char* out : {"-", "/dev/stdout"}) {
    const auto result = runCli({"-c", "trim-right", "-o", out, "--", (tmp / "-x.txt").string()});
    EXPECT_EQ(result.exitCode, 0) << out << result.err;
    EXPECT_EQ(result.out, "a\r\n") << out;
  }
  // The relative "-x.txt" is looked up in the working directory, not in tmp, so the open fails
  // with exit code 1.
  const auto named = runCli({"-c", "trim-right", "--", "-x.txt"});
  EXPECT_EQ(named.exitCode, 1);
  EXPECT_NE(named.err.find("\"-x.txt\" は開けません"), std::string::npos) << named.err;
  EXPECT_NE(runCli({"--help"}).out.find("Exit status: 0 done, 1 "), std::string::npos);
}

// --kind prints one line naming the kind of the loaded text; the rows show an empty line for empty
// and plain ASCII input.
TEST(Cli, KindOfTheLoadedText) {
  TempDir tmp;
  struct Row {
    std::string bytes, kind;
  };
  const Row rows[] = {
      {"", "\n"},
      {"plain ascii", "\n"},
      {"\x95\x5c\x8e\xa6", "S_JIS\n"},
      {std::string("\x00\x01\x02\x03", 4), "Binary\n"},
  };
  for (const Row& row : rows) {
    writeBytes(tmp / "in.txt", row.bytes);
    const auto result = runCli({"--kind", (tmp / "in.txt").string()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, row.kind) << testing::PrintToString(row.bytes);
  }
}

// A phrase given on the command line is read as text in the locale's encoding and converted to
// Shift_JIS; under "C" its bytes pass unchanged. Deleting the first character of the input leaves
// its second and the blank.
TEST(Cli, ParameterTextsComeFromTheLocale) {
  TempDir tmp;
  writeBytes(tmp / "in.txt", "\x95\x5c\x8e\xa6 \x95\x5c");  // 表示 表
  struct Row {
    const char* locale;
    std::string phrase;
    int exitCode;
    std::string out, err;
  };
  const Row rows[] = {
      {"C.UTF-8", "表", 0, "\x8e\xa6 ", ""},
      {"C", "\x95\x5c", 0, "\x8e\xa6 ", ""},  // bytes pass unchanged
      {"C.UTF-8", "😀", 2, "", "'😀' (U+1F600) cannot be written in Shift_JIS"},
      {"C.UTF-8", "\xff", 2, "", "is not valid UTF-8 text"},
  };
  testing_support::ScopedEnv locale;
  for (const Row& row : rows) {
    // LC_ALL is set anew for each row before the run.
    locale.set("LC_ALL", row.locale);
    const auto result =
        runCli({"-c", "delete-phrase", "--phrase=" + row.phrase, (tmp / "in.txt").string()});
    EXPECT_EQ(result.exitCode, row.exitCode) << row.locale << " " << result.err;
    EXPECT_EQ(result.out, row.out);
    EXPECT_NE(result.err.find(row.err), std::string::npos) << result.err;
  }
}

TEST(Cli, SelectionAndRawInput) {
  TempDir tmp;
  writeBytes(tmp / "in.txt", std::string("a\rb\0c\r\nd", 8));
  // Read as Open reads: lone CR a break, NUL a blank; the caret's selection is the default.
  EXPECT_EQ(runCli({"--select=0,1", "-c", "delete-phrase", (tmp / "in.txt").string()}).out,
            "\r\nb c\r\nd");
  // --raw keeps the lone CR and the NUL, so delete-line-breaks removes only the CR LF pair.
  EXPECT_EQ(runCli({"--raw", "-c", "delete-line-breaks", (tmp / "in.txt").string()}).out,
            std::string("a\rb\0cd", 6));
  EXPECT_EQ(runCli({"--select=x", (tmp / "in.txt").string()}).exitCode, 2);
}

TEST(Cli, ListFileAfterACommandThatTakesOne) {
  // delete-phrases takes its phrases from the list file, one per line, so x and y are removed from
  // the lines that held them.
  TempDir tmp;
  writeBytes(tmp / "in.txt", "ax\r\nb\r\nyc\r\n");
  writeBytes(tmp / "words.txt", "x\ny\n");
  // Both the "=" form and the separate-word form of --list must give the same result.
  for (const std::vector<std::string>& option :
       {std::vector<std::string>{"--list=" + (tmp / "words.txt").string()},
        std::vector<std::string>{"--list", (tmp / "words.txt").string()}}) {
    std::vector<std::string> args{"-c", "delete-phrases"};
    args.insert(args.end(), option.begin(), option.end());
    args.push_back((tmp / "in.txt").string());
    const auto result = runCli(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "a\r\nb\r\nc\r\n");
  }
}

TEST(Cli, ListFileNamesAreTheBytesGivenUnderAnyLocale) {
  TempDir tmp;
  writeBytes(tmp / "in.txt", "ax\r\nb\r\nyc\r\n");
  testing_support::ScopedEnv locale;
  locale.set("LC_ALL", "C.UTF-8");
  // A UTF-8 name and a Shift_JIS one, which is no UTF-8 text: both are names, not text.
  for (const std::string name : {"単語.txt", "\x92\x50\x8c\xea.txt"}) {
    writeBytes(tmp / name, "x\ny\n");
    const auto result = runCli(
        {"-c", "delete-phrases", "--list=" + (tmp / name).string(), (tmp / "in.txt").string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "a\r\nb\r\nc\r\n");
  }
}

// The list's lines that begin with a command name: every row of the table in its order, each
// name and caption whole, so that a name that holds another ("replace", "replace-all") cannot
// stand in for it.
TEST(Cli, ListAndHelp) {
  const auto list = runCli({"--list"});
  ASSERT_EQ(list.exitCode, 0);
  std::vector<std::pair<std::string, std::string>> listed;
  std::istringstream lines(list.out);
  // Reading stops at the first empty line, so text after the command list is never taken for a
  // command.
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    if (line[0] == ' ') continue;  // a parameter of the command above
    // The name runs to the first blank and the caption starts after the blanks that follow; a line
    // with no caption yields "", and one with no blank at all is taken whole as the name.
    const std::size_t end = line.find(' ');
    const std::size_t caption = line.find_first_not_of(' ', end);
    listed.emplace_back(line.substr(0, end),
                        caption == std::string::npos ? "" : line.substr(caption));
  }
  std::vector<std::pair<std::string, std::string>> table;
  for (const auto& command : commands::commandTable()) {
    table.emplace_back(std::string(command.name), commands::menuCaption(command));
  }
  // Comparing the pairs in order checks the count, the order and each name and caption at once.
  EXPECT_EQ(listed, table);
  const auto help = runCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // --help must exit with 0 and print the usage line.
  EXPECT_NE(help.out.find("Usage: trelvo2-cli"), std::string::npos);
}

}  // namespace
}  // namespace trelvo2
