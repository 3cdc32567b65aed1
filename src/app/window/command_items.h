// Menu items and tool buttons of declared document commands take their texts from the
// command's row and run the window slot the row names.
#pragma once

#include <QString>

class QAction;

namespace trelvo2::app {

class TForm1;

// An action for the menu item `name` of a row, with the row's caption, hint and shortcut.
QAction* commandMenuAction(TForm1* form, const QString& name);
// An action for the tool button `name` of a row, with the row's tool tip and status text.
QAction* commandToolAction(TForm1* form, const QString& name);

}  // namespace trelvo2::app
