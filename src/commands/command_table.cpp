#include "commands/command_table.h"

#include "commands/blank_deletion.h"
#include "core/error.h"

namespace trelvo2::commands {
namespace {

// Adapts a command without parameters to the table's calling form.
template <void (*F)(TextBuffer&)>
void noParams(TextBuffer& doc, const CommandArgs&) {
  F(doc);
}

constexpr std::string_view kDeleteMenu = "削除(&D)";
constexpr std::string_view kBlankMenu = "削除(&D) › 空白を削除(&H)";
constexpr std::string_view kTabMenu = "削除(&D) › TAB文字を削除(&T)";

std::vector<CommandDecl> buildTable() {
  return {
      {"delete-empty-lines",
       kDeleteMenu,
       "空行を削除(&N)",
       "Mtrim1Click",
       {},
       noParams<deleteEmptyLines>},
      {"trim-left", kBlankMenu, "行頭", "MtrimL1Click", {}, noParams<trimLineStarts>},
      {"trim-right", kBlankMenu, "行末", "MtrimR1Click", {}, noParams<trimLineEnds>},
      {"delete-blanks",
       kBlankMenu,
       "全て－1ﾊﾞｲﾄ",
       "Mall1bytetrim1Click",
       {},
       noParams<deleteAllBlanks>},
      {"delete-wide-blanks",
       kBlankMenu,
       "全て－2ﾊﾞｲﾄ",
       "Mall2bytetrim1Click",
       {},
       noParams<deleteAllWideBlanks>},
      {"delete-tabs", kTabMenu, "全てのTAB", "Malltabdelete1Click", {}, noParams<deleteAllTabs>},
      {"delete-leading-tabs",
       kTabMenu,
       "行頭のTAB",
       "Mtoptabdelete1Click",
       {},
       noParams<deleteLeadingTabs>},
      {"delete-line-breaks",
       kDeleteMenu,
       "改行コードを削除(&C)",
       "McrdelClick",
       {},
       noParams<deleteLineBreaks>},
  };
}

}  // namespace

const std::vector<CommandDecl>& commandTable() {
  static const std::vector<CommandDecl> table = buildTable();
  return table;
}

const CommandDecl* findCommand(std::string_view name) {
  for (const auto& command : commandTable()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

CommandArgs completeArgs(const CommandDecl& command, const CommandArgs& given) {
  CommandArgs args;
  for (const auto& [name, value] : given.values()) {
    bool known = false;
    for (const auto& param : command.params) known = known || param.name == name;
    if (!known) {
      throw Error("unknown parameter --" + name + " for command " + std::string(command.name));
    }
    args.set(name, value);
  }
  for (const auto& param : command.params) {
    if (!args.has(std::string(param.name))) {
      args.set(std::string(param.name), std::string(param.defaultValue));
    }
  }
  return args;
}

}  // namespace trelvo2::commands
