// Passes a command's questions on and keeps the answers, so that a command run in the window
// can be written into a recipe with the values the user gave.
#pragma once

#include <map>
#include <string>

#include "commands/frame/params.h"

namespace trelvo2::commands {

class RecordingParams : public ParamSource {
 public:
  explicit RecordingParams(ParamSource& answers) : answers_(answers) {}
  std::optional<std::vector<std::string>> ask(const CommandDecl& command,
                                              std::span<const ParamRequest> group) override;
  // Each parameter answered so far, by name.
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  ParamSource& answers_;
  std::map<std::string, std::string> values_;
};

}  // namespace trelvo2::commands
