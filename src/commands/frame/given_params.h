// Answers a command's questions from values given up front (Shift_JIS, a flag as "1" or "0");
// a parameter not given gets its offered text. For a front end that already holds the values,
// as the replace dialog does.
#pragma once

#include <map>
#include <string>

#include "commands/frame/params.h"

namespace trelvo2::commands {

class GivenParams : public ParamSource {
 public:
  explicit GivenParams(std::map<std::string, std::string> given) : given_(std::move(given)) {}
  std::optional<std::vector<std::string>> ask(const CommandDecl&,
                                              std::span<const ParamRequest> group) override {
    std::vector<std::string> answers;
    for (const ParamRequest& request : group) {
      const auto it = given_.find(std::string(request.decl->name));
      answers.push_back(it == given_.end() ? request.initial : it->second);
    }
    return answers;
  }

 private:
  std::map<std::string, std::string> given_;
};

}  // namespace trelvo2::commands
