// The command line of trelvo2-cli.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/command_table.h"

namespace trelvo2::cli {

struct CommandStep {
  const commands::CommandDecl* command;
  commands::CommandArgs args;
};

struct Options {
  enum class Action { Run, Help, List, Kind } action = Action::Run;
  std::vector<CommandStep> steps;
  std::optional<std::string> input;   // absent or "-": standard input
  std::optional<std::string> output;  // -o OUT
  bool inPlace = false;               // -i
};

// Throws Error with a one-line reason for a bad command line.
Options parseOptions(const std::vector<std::string>& args);

std::string usageText();
std::string listText();

}  // namespace trelvo2::cli
