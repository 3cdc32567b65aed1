// Where the window's settings are kept.
#pragma once

#include <QString>

namespace trelvo2::app {

// TRELVO2_SETTINGS when it is set (a run that must not touch the user's settings); otherwise
// beside the program, or in the user's configuration folder when the program's is not writable.
QString programSettingsFile();

}  // namespace trelvo2::app
