// A picture of the window for checking its look: once the window has settled, opens a menu by
// position ("3", or "3.4" for the fifth item's submenu of the fourth menu) or the pop-up menu,
// or runs a named menu item or button (a dialog it opens is in the picture), then writes the
// screen to a PNG file and ends the program.
#pragma once

#include <QString>

namespace trelvo2::app {

class TForm1;

struct ScreenshotRequest {
  QString file;  // the PNG to write
  QString menu;  // empty: no menu
  bool popup = false;
  QString action;  // object name of a QAction; empty: none
};

void scheduleScreenshot(TForm1& form, const ScreenshotRequest& request);

}  // namespace trelvo2::app
