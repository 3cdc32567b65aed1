// Every document command, declared once: the CLI, its --list, the window's menus, pop-up menu
// and tool bar, and the tests all read this table.
#pragma once

#include <string_view>
#include <vector>

#include "commands/frame/command.h"

namespace trelvo2::commands {

const std::vector<CommandDecl>& commandTable();
const CommandDecl* findCommand(std::string_view name);
// The command that a main-menu, pop-up or tool-bar item of that name runs.
const CommandDecl* findCommandByItem(std::string_view itemName);

}  // namespace trelvo2::commands
