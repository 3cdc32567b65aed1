// Every declared command against its golden cases: tests/commands/<name>/<case>/ holds
// input.txt, expected.txt and, optionally, args.txt (one CLI parameter option per line).
// Each case runs through the core function and through trelvo2-cli alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "commands/command_table.h"
#include "core/document_file.h"
#include "support/run_cli.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runCli;
using testing_support::TempDir;

// One case: the command's table name and the directory holding that case's files.
struct GoldenCase {
  std::string command;
  fs::path dir;
};

// Each non-empty line of args.txt is kept whole as one command-line option.
std::vector<std::string> caseArgs(const fs::path& dir) {
  std::vector<std::string> args;
  std::istringstream lines(readBytes(dir / "args.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) args.push_back(line);
  }
  return args;
}

// One case per subdirectory of the command's golden directory. A command with no directory gives
// no cases here, and EveryDeclaredCommandHasCases reports it.
std::vector<GoldenCase> allCases() {
  std::vector<GoldenCase> cases;
  for (const auto& command : commands::commandTable()) {
    const fs::path root = fs::path(TRELVO2_GOLDEN_DIR) / std::string(command.name);
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::directory_iterator(root)) {
      if (entry.is_directory()) cases.push_back({std::string(command.name), entry.path()});
    }
  }
  return cases;
}

TEST(GoldenFiles, EveryDeclaredCommandHasCases) {
  for (const auto& command : commands::commandTable()) {
    const fs::path root = fs::path(TRELVO2_GOLDEN_DIR) / std::string(command.name);
    ASSERT_TRUE(fs::is_directory(root)) << command.name << " has no golden cases";
    EXPECT_FALSE(fs::is_empty(root)) << command.name;
  }
}

class Golden : public testing::TestWithParam<GoldenCase> {};

// Each option loses its first two characters, and the rest is split at '=': "--lines=2" gives the
// name "lines" and the value "2".
TEST_P(Golden, CoreFunction) {
  const GoldenCase& c = GetParam();
  const commands::CommandDecl* command = commands::findCommand(c.command);
  ASSERT_NE(command, nullptr);
  commands::CommandArgs given;
  for (const std::string& option : caseArgs(c.dir)) {
    const auto eq = option.find('=');
    given.set(option.substr(2, eq - 2), option.substr(eq + 1));
  }
  TextBuffer doc;
  loadDocumentBytes(readBytes(c.dir / "input.txt"), doc.Lines());
  command->run(doc, commands::completeArgs(*command, given));
  EXPECT_EQ(doc.Text(), readBytes(c.dir / "expected.txt"));
}

// Runs the tool as "-c <name>", then the case's options, "-o <out>" and the input path. It must
// exit with 0 and write exactly the expected bytes.
TEST_P(Golden, CommandLineTool) {
  const GoldenCase& c = GetParam();
  TempDir tmp;
  std::vector<std::string> args{"-c", c.command};
  for (const std::string& option : caseArgs(c.dir)) args.push_back(option);
  args.push_back("-o");
  args.push_back((tmp / "out.txt").string());
  args.push_back((c.dir / "input.txt").string());
  const auto result = runCli(args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(readBytes(tmp / "out.txt"), readBytes(c.dir / "expected.txt"));
}

// Each test is named command_case, with every byte that is not a letter or digit turned into '_',
// so "delete-phrase" with case "1" gives "delete_phrase_1".
INSTANTIATE_TEST_SUITE_P(Commands, Golden, testing::ValuesIn(allCases()), [](const auto& info) {
  std::string name = info.param.command + "_" + info.param.dir.filename().string();
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

}  // namespace
}  // namespace trelvo2
