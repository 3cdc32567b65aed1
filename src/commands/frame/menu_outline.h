// Where every item of the main menu, the editor's pop-up menu and the tool bar stands, in
// order. Items of declared commands are named here and take their texts from their rows; the
// window's own items carry their texts and the name of the window slot they run.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/frame/command.h"

namespace trelvo2::commands {

enum class ItemKind {
  Row,      // runs a declared command: caption, hint and shortcut come from its row
  Window,   // runs the window's slot `handler`
  Inert,    // chosen, it does nothing
  Submenu,  // opens the items of the next level below it
  Separator,
};

struct OutlineItem {
  int level;  // 0 for the menu bar's own entries (the pop-up menu's items)
  std::string_view name;
  std::string_view caption;
  std::string_view shortcut;
  std::string_view hint;
  std::string_view handler;
  ItemKind kind = ItemKind::Window;
};

struct ToolItem {
  std::string_view name;
  std::string_view tooltip;
  std::string_view status;
  std::string_view handler;
  ItemKind kind = ItemKind::Window;
};

std::span<const OutlineItem> mainMenuOutline();
std::span<const OutlineItem> popupMenuOutline();
std::span<const ToolItem> toolBarOutline();

// The captions of the submenus above a command's menu item, joined with " › " ("" for an item
// of the menu bar's first level or the pop-up menu's own); nullopt for an item of no menu.
std::optional<std::string> menuPath(std::string_view itemName);
// The menu path and caption that name a command, as --list and the manual page show it.
std::string menuCaption(const CommandDecl& command);

}  // namespace trelvo2::commands
