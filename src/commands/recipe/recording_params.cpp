/*
 * Passes each group of questions to the wrapped source and stores the answers by parameter name,
 * so that values() can fill a recipe step.
 */
#include "commands/recipe/recording_params.h"

namespace trelvo2::commands {

std::optional<std::vector<std::string>> RecordingParams::ask(const CommandDecl& command,
                                                             std::span<const ParamRequest> group) {
  std::optional<std::vector<std::string>> answers = answers_.ask(command, group);
  // Answers of the wrong count are still returned, but none of them is kept.
  if (answers && answers->size() == group.size()) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      values_[std::string(group[i].decl->name)] = (*answers)[i];
    }
  }
  return answers;
}

}  // namespace trelvo2::commands
