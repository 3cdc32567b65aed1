// The window's answers to a command's questions: its input boxes and dialogs.
#pragma once

#include "app/prompts.h"
#include "commands/params.h"

namespace trelvo2::app {

class PromptParams : public commands::ParamSource {
 public:
  explicit PromptParams(Prompts& prompts) : prompts_(prompts) {}
  std::optional<std::vector<std::string>> ask(
      const commands::CommandDecl& command, std::span<const commands::ParamRequest> group) override;

 private:
  std::optional<std::vector<std::string>> askColumnDialog(
      const commands::DialogDecl& dialog, std::span<const commands::ParamRequest> group);

  Prompts& prompts_;
};

}  // namespace trelvo2::app
