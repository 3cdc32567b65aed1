// Every document command, declared once: its stable name, its place in the menu, its parameters
// and the core function that runs it. The CLI, its --list and the tests all read this table.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_buffer.h"

namespace trelvo2::commands {

enum class ParamType { Integer, Text, Flag };

struct ParamDecl {
  std::string_view name;  // the CLI option, without "--"
  ParamType type;
  std::string_view defaultValue;
  std::string_view help;
};

// Parameter values by name, as typed (Shift_JIS bytes); absent ones take their defaults.
class CommandArgs {
 public:
  void set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
  bool has(const std::string& name) const { return values_.count(name) != 0; }
  const std::string& text(const std::string& name) const { return values_.at(name); }
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

using CommandFn = void (*)(TextBuffer&, const CommandArgs&);

struct CommandDecl {
  std::string_view name;     // stable CLI name
  std::string_view menu;     // the main-menu path of submenu captions, "" for a top-level item
  std::string_view caption;  // the item's own caption
  std::string_view handler;  // the main window's handler
  std::vector<ParamDecl> params;
  CommandFn run;
};

const std::vector<CommandDecl>& commandTable();
const CommandDecl* findCommand(std::string_view name);

// The arguments with every missing parameter at its default; throws Error for a name the
// command does not take.
CommandArgs completeArgs(const CommandDecl& command, const CommandArgs& given);

}  // namespace trelvo2::commands
