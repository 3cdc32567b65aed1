// The CLI's answers to a command's questions: the --PARAM options given after it, and for a
// parameter not given the text the editor would have offered.
#pragma once

#include <map>
#include <string>

#include "commands/frame/params.h"

namespace trelvo2::cli {

class OptionParams : public commands::ParamSource {
 public:
  explicit OptionParams(const std::map<std::string, std::string>& given) : given_(given) {}
  std::optional<std::vector<std::string>> ask(
      const commands::CommandDecl& command, std::span<const commands::ParamRequest> group) override;

 private:
  const std::map<std::string, std::string>& given_;
};

}  // namespace trelvo2::cli
