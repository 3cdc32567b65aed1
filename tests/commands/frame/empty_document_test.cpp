// Every row of the command table on an empty document, as its frame says: a row guarded against
// an empty text ends before it asks anything and leaves the document as it was; every other row
// asks, runs and, but for the few below, leaves the document empty and says nothing. A run that
// did not write the document leaves it unmodified.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "commands/frame/command_table.h"
#include "commands/frame/run_command.h"
#include "core/session.h"

namespace trelvo2::commands {
namespace {

// Takes every offered text; a parameter offered empty gets a value of its kind.
class OfferedAnswers : public ParamSource {
 public:
  int groups = 0;
  std::optional<std::vector<std::string>> ask(const CommandDecl&,
                                              std::span<const ParamRequest> group) override {
    ++groups;
    std::vector<std::string> answers;
    for (const ParamRequest& request : group) {
      if (!request.initial.empty()) {
        answers.push_back(request.initial);
      } else if (request.decl->kind == ParamKind::Integer) {
        answers.emplace_back("1");
      } else if (request.decl->kind == ParamKind::Choice) {
        answers.emplace_back(request.decl->choices.front());
      } else if (request.decl->kind == ParamKind::Flag) {
        answers.emplace_back();
      } else {
        answers.emplace_back("a");
      }
    }
    return answers;
  }
};

// The commands that make something of an empty document: the text and the message they leave.
struct Outcome {
  std::string text;
  std::string message;
};
const std::map<std::string, Outcome> kNotSilent = {
    {"count-characters", {"", "0 文字"}},
    {"duplicate-line", {"\r\n", ""}},  // the caret's empty line, twice
};

TEST(EmptyDocument, EveryCommandFollowsItsFrame) {
  for (const CommandDecl& command : commandTable()) {
    SCOPED_TRACE(std::string(command.name));
    TextBuffer doc;
    doc.SetModified(false);
    Session session;
    OfferedAnswers params;
    SilentProgress progress;
    NoWindow window;
    CommandEnv env{doc, session, params, progress, window};
    const CommandResult result = runCommand(command, env);
    if (!result.changed) {
      EXPECT_FALSE(doc.Modified());
    }
    if (command.frame.guard == Frame::Guard::NonEmptyText) {
      EXPECT_EQ(result.status, CommandResult::Status::Skipped);
      EXPECT_EQ(params.groups, 0);
      EXPECT_FALSE(result.changed);
      EXPECT_EQ(doc.Text(), "");
      EXPECT_EQ(result.message, "");
    } else {
      EXPECT_EQ(result.status, CommandResult::Status::Ran);
      const auto special = kNotSilent.find(std::string(command.name));
      const Outcome outcome = special == kNotSilent.end() ? Outcome{} : special->second;
      EXPECT_EQ(doc.Text(), outcome.text);
      EXPECT_EQ(result.message, outcome.message);
    }
  }
}

}  // namespace
}  // namespace trelvo2::commands
