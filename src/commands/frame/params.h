// Asking for a command's parameters and reading the answers into typed values.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commands/frame/command.h"

namespace trelvo2::commands {

// One parameter as it is put to the user: its declaration and its initial text (Shift_JIS).
struct ParamRequest {
  const ParamDecl* decl;
  std::string initial;
};

// Where parameter answers come from: the window's input boxes and dialogs, the CLI's options,
// a test's scripted answers.
class ParamSource {
 public:
  virtual ~ParamSource() = default;
  // Asks for one group: a single input-box parameter, or every field of the command's dialog.
  // The answers are the typed texts in the group's order (Shift_JIS; for a list, its lines
  // joined with CR LF), or nothing when the user cancelled.
  virtual std::optional<std::vector<std::string>> ask(const CommandDecl& command,
                                                      std::span<const ParamRequest> group) = 0;
};

// Asks the source for every parameter of the command, input boxes in declaration order and the
// dialog where its first field stands, and reads the answers. Nothing when the user cancelled;
// throws Error for an answer its parameter cannot take.
std::optional<ParamValues> askParams(const CommandDecl& command, const TextBuffer& doc,
                                     ParamSource& source);

// Reads one answer as its parameter's kind says.
ParamValues::Value readParam(const ParamDecl& param, const std::string& text);

}  // namespace trelvo2::commands
