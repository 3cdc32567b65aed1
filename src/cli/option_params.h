// The CLI's answers to a command's questions: the --PARAM options given after it (or its
// recipe's values), and for a parameter not given the text the editor would have offered.
#pragma once

#include <map>
#include <string>

#include "cli/cli_options.h"
#include "commands/frame/params.h"

namespace trelvo2::cli {

class OptionParams : public commands::ParamSource {
 public:
  explicit OptionParams(const CommandStep& step)
      : given_(step.given), listFiles_(!step.fromRecipe) {}
  std::optional<std::vector<std::string>> ask(
      const commands::CommandDecl& command, std::span<const commands::ParamRequest> group) override;

 private:
  const std::map<std::string, std::string>& given_;
  bool listFiles_;  // a list is given as its file's name
};

}  // namespace trelvo2::cli
