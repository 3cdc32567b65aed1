// Texts of the window frame shared by several files.
#pragma once

#include <QString>

namespace trelvo2::app {

// Title of the application: the task bar, the start caption and the error boxes.
inline QString appTitle() {
  return QStringLiteral("Trelvo2");
}

}  // namespace trelvo2::app
