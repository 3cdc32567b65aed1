// The main menu, the pop-up menu and the tool bar, declared once as tables.
#pragma once

#include <span>

#include "app/form1.h"

namespace trelvo2::app {

enum class ItemKind {
  Row,      // runs a declared document command: caption, hint and shortcut come from its row
  Command,  // runs its handler
  Inert,    // chosen, it does nothing
  Submenu,  // opens the items of the next level below it
  Separator,
};

struct MenuItem {
  int level;  // 0 for the menu bar's own entries (the pop-up menu's items)
  const char* name;
  const char* caption;
  const char* shortcut;
  const char* hint;
  TForm1::Handler handler;
  ItemKind kind = ItemKind::Command;
};

struct ToolItem {
  const char* name;  // nullptr for a separator
  const char* tooltip;
  const char* status;
  TForm1::Handler handler;
  ItemKind kind = ItemKind::Command;
};

std::span<const MenuItem> mainMenuItems();
std::span<const MenuItem> popupMenuItems();
std::span<const ToolItem> toolBarItems();

}  // namespace trelvo2::app
