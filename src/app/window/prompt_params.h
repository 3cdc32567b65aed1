// The window's answers to a command's questions: its input boxes and dialogs.
#pragma once

#include <functional>

#include "app/dialogs/prompts.h"
#include "commands/frame/params.h"

namespace trelvo2::app {

// What the list dialog needs of the window.
struct ListDialogHost {
  QString settingsFile;                             // where it keeps its history
  std::function<void(const QString&)> reportError;  // the default error report
  std::function<void()> closed;                     // runs once it has closed, whatever the answer
};

class PromptParams : public commands::ParamSource {
 public:
  explicit PromptParams(Prompts& prompts, ListDialogHost listHost = {})
      : prompts_(prompts), listHost_(std::move(listHost)) {}
  std::optional<std::vector<std::string>> ask(
      const commands::CommandDecl& command, std::span<const commands::ParamRequest> group) override;

 private:
  std::optional<std::vector<std::string>> askColumnDialog(
      const commands::DialogDecl& dialog, std::span<const commands::ParamRequest> group);
  std::optional<std::vector<std::string>> askReplaceTexts(
      const commands::CommandDecl& command, std::span<const commands::ParamRequest> group);
  std::optional<std::vector<std::string>> askList(const commands::CommandDecl& command,
                                                  const commands::ParamRequest& request);

  Prompts& prompts_;
  ListDialogHost listHost_;
};

}  // namespace trelvo2::app
