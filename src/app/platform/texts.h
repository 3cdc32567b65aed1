// Texts of the window frame shared by several files.
#pragma once

#include <QString>

namespace trelvo2::app {

// Title of the application: the task bar, the start caption and the error boxes.
inline QString appTitle() {
  return QStringLiteral("Trelvo2");
}

// The desktop entry the windows belong to (its file name without ".desktop"): the Wayland
// application id. On X11 the window class is the application name, which the entry's
// StartupWMClass names.
inline QString desktopEntryName() {
  return QStringLiteral("jp.ombrel.Trelvo2");
}

}  // namespace trelvo2::app
