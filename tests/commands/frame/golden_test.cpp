// Every declared command against its golden cases. tests/commands/<name>/<case>/ holds:
//   input.txt     the document's bytes exactly (any byte: lone CR, lone LF, NUL);
//   expected.txt  the document's bytes afterwards;
//   selection.txt optional "START LENGTH": the selection (or caret) before the command;
//   params.txt    optional, one "--NAME=VALUE" per line (Shift_JIS): the answers to the
//                 command's questions; a list parameter names a file in the case folder;
//   message.txt   optional: the message the command reports (UTF-8);
//   result.txt    optional, lines "status=ran|skipped|cancelled", "changed=yes|no" and
//                 "modified=yes|no": how the run ended, whether it wrote the document and whether
//                 the document is then modified (it starts unmodified). Without it the run must
//                 have ended as ran, and a case whose bytes change must have written the
//                 document.
// Each case runs through the core and through trelvo2-cli alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "commands/frame/command_table.h"
#include "commands/frame/run_command.h"
#include "core/file_io.h"
#include "core/session.h"
#include "support/run_cli.h"
#include "support/scoped_env.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runCli;
using testing_support::TempDir;

struct GoldenCase {
  std::string command;
  fs::path dir;
};

// Failing cases name their folder instead of printing the object's bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) {
  *os << c.command << "/" << c.dir.filename().string();
}

std::string optionalFile(const fs::path& path) {
  return fs::exists(path) ? readBytes(path) : std::string();
}

std::vector<std::string> caseParams(const fs::path& dir) {
  std::vector<std::string> params;
  std::istringstream lines(optionalFile(dir / "params.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) params.push_back(line);
  }
  return params;
}

std::optional<std::pair<Pos, Pos>> caseSelection(const fs::path& dir) {
  if (!fs::exists(dir / "selection.txt")) return std::nullopt;
  std::istringstream in(readBytes(dir / "selection.txt"));
  Pos start = 0;
  Pos length = 0;
  in >> start >> length;
  return std::pair(start, length);
}

// What result.txt says, each entry absent when the file does not name it.
struct CaseResult {
  std::optional<std::string> status;
  std::optional<bool> changed;
  std::optional<bool> modified;
};

CaseResult caseResult(const fs::path& dir) {
  CaseResult result;
  std::istringstream lines(optionalFile(dir / "result.txt"));
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    const std::string key = line.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
    if (key == "status") result.status = value;
    if (key == "changed") result.changed = value == "yes";
    if (key == "modified") result.modified = value == "yes";
    EXPECT_TRUE(key == "status" || key == "changed" || key == "modified") << line;
    EXPECT_TRUE(key == "status" || value == "yes" || value == "no") << line;
  }
  return result;
}

const char* statusName(commands::CommandResult::Status status) {
  switch (status) {
    case commands::CommandResult::Status::Ran:
      return "ran";
    case commands::CommandResult::Status::Skipped:
      return "skipped";
    case commands::CommandResult::Status::Cancelled:
      return "cancelled";
  }
  return "?";
}

std::string caseMessage(const fs::path& dir) {
  std::string message = optionalFile(dir / "message.txt");
  while (!message.empty() && message.back() == '\n') message.pop_back();
  return message;
}

// The answers of params.txt; a parameter it does not name gets the offered text, as the CLI
// gives it.
class GoldenParams : public commands::ParamSource {
 public:
  GoldenParams(const fs::path& dir) : dir_(dir) {
    for (const std::string& option : caseParams(dir)) {
      const auto eq = option.find('=');
      given_[option.substr(2, eq - 2)] = option.substr(eq + 1);
    }
  }
  std::optional<std::vector<std::string>> ask(
      const commands::CommandDecl&, std::span<const commands::ParamRequest> group) override {
    std::vector<std::string> answers;
    for (const auto& request : group) {
      const auto it = given_.find(std::string(request.decl->name));
      if (it == given_.end()) {
        answers.push_back(request.initial);
      } else if (request.decl->kind == commands::ParamKind::List) {
        answers.push_back(readBytes(dir_ / it->second));
      } else {
        answers.push_back(it->second);
      }
    }
    return answers;
  }

 private:
  fs::path dir_;
  std::map<std::string, std::string> given_;
};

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

TEST_P(Golden, Core) {
  const GoldenCase& c = GetParam();
  const commands::CommandDecl* command = commands::findCommand(c.command);
  ASSERT_NE(command, nullptr);
  TextBuffer doc;
  doc.SetText(readBytes(c.dir / "input.txt"));
  doc.SetModified(false);
  if (const auto selection = caseSelection(c.dir)) {
    doc.SetSelection(selection->first, selection->second);
  }
  // The input is the file last opened, as it is for the command-line tool.
  Session session;
  session.OpenDialog1.FileName = (c.dir / "input.txt").string();
  GoldenParams params(c.dir);
  commands::SilentProgress progress;
  commands::NoWindow window;
  commands::CommandEnv env{doc, session, params, progress, window};
  const commands::CommandResult result = commands::runCommand(*command, env);
  const std::string expected = readBytes(c.dir / "expected.txt");
  EXPECT_EQ(doc.Text(), expected);
  EXPECT_EQ(result.message, caseMessage(c.dir));
  const CaseResult wanted = caseResult(c.dir);
  EXPECT_EQ(statusName(result.status), wanted.status.value_or("ran"));
  const bool bytesChanged = expected != readBytes(c.dir / "input.txt");
  EXPECT_EQ(result.changed, wanted.changed.value_or(result.changed || bytesChanged));
  if (wanted.modified) {
    EXPECT_EQ(doc.Modified(), *wanted.modified);
  }
}

TEST_P(Golden, CommandLineTool) {
  const GoldenCase& c = GetParam();
  TempDir tmp;
  // Parameter bytes pass to the tool unchanged under the C locale.
  testing_support::ScopedEnv locale;
  locale.set("LC_ALL", "C");
  std::vector<std::string> args{"--raw"};
  if (const auto selection = caseSelection(c.dir)) {
    args.push_back("--select=" + std::to_string(selection->first) + "," +
                   std::to_string(selection->second));
  }
  args.insert(args.end(), {"-c", c.command});
  const commands::CommandDecl* command = commands::findCommand(c.command);
  ASSERT_NE(command, nullptr);
  for (std::string option : caseParams(c.dir)) {
    const auto eq = option.find('=');
    for (const auto& param : command->params) {
      if (param.kind == commands::ParamKind::List && option.substr(2, eq - 2) == param.name) {
        option = option.substr(0, eq + 1) + (c.dir / option.substr(eq + 1)).string();
      }
    }
    args.push_back(option);
  }
  args.insert(args.end(), {"-o", (tmp / "out.txt").string(), (c.dir / "input.txt").string()});
  const auto result = runCli(args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(readBytes(tmp / "out.txt"), readBytes(c.dir / "expected.txt"));
  const std::string message = caseMessage(c.dir);
  EXPECT_EQ(result.err, message.empty() ? "" : message + "\n");
}

INSTANTIATE_TEST_SUITE_P(Commands, Golden, testing::ValuesIn(allCases()), [](const auto& info) {
  std::string name = info.param.command + "_" + info.param.dir.filename().string();
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
});

}  // namespace
}  // namespace trelvo2
