// The actions of the menus' and the tool bar's items. An item of a declared command takes its
// texts from the command's row and runs the command in its frame; an item of the window runs
// the slot its outline entry names.
#pragma once

#include "commands/frame/menu_outline.h"

class QAction;

namespace trelvo2::app {

class TForm1;

QAction* menuItemAction(TForm1* form, const commands::OutlineItem& item);
QAction* toolItemAction(TForm1* form, const commands::ToolItem& item);

}  // namespace trelvo2::app
