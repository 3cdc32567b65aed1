/*
 * Builds the command table once, from each group's row-adding function, and finds a command in it
 * by its CLI name or by the name of a menu or tool-bar item that runs it. Both lookups walk the
 * table in build order and return the first row that matches, so a name used twice resolves to the
 * earlier row. The table is never changed after it is built, so the pointers the lookups return
 * stay valid.
 */
#include "commands/frame/command_table.h"

#include "commands/frame/table_rows.h"

namespace trelvo2::commands {
namespace {

// Each group's function appends its own rows; the call order fixes where each group sits in
// --list, in the menus and for the lookups.
std::vector<CommandDecl> buildTable() {
  std::vector<CommandDecl> table;
  addPhraseDeletionRows(table);
  addBlankDeletionRows(table);
  addDuplicateDeletionRows(table);
  addColumnDeletionRows(table);
  addPhraseListRows(table);
  addSearchLineRows(table);
  addHtmlToTextRows(table);
  addLineNumberRows(table);
  addColumnInsertionRows(table);
  addLineReworkRows(table);
  addLineRecordRows(table);
  addCodeRows(table);
  addReplaceRows(table);
  return table;
}

}  // namespace

const std::vector<CommandDecl>& commandTable() {
  // A function-local static, built on the first call and shared by every later one.
  static const std::vector<CommandDecl> table = buildTable();
  return table;
}

const CommandDecl* findCommand(std::string_view name) {
  for (const auto& command : commandTable()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// For each row, its main-menu items are checked first, then its pop-up items, then its tool-bar
// button.
const CommandDecl* findCommandByItem(std::string_view itemName) {
  for (const auto& command : commandTable()) {
    for (const auto* items : {&command.mainItems, &command.popupItems}) {
      for (const MenuPlace& item : *items) {
        if (item.name == itemName) return &command;
      }
    }
    if (command.tool && command.tool->name == itemName) return &command;
  }
  // No main-menu, pop-up or tool-bar item of any row has that name.
  return nullptr;
}

}  // namespace trelvo2::commands
