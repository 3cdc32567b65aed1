// A picture of the window for checking its look: with TRELVO2_SCREENSHOT naming a PNG file,
// the program opens the menu that TRELVO2_SCREENSHOT_MENU names by position ("3", or "3.4"
// for the fifth item's submenu of the fourth menu) or, with TRELVO2_SCREENSHOT_POPUP=1, the
// pop-up menu, or with TRELVO2_SCREENSHOT_ACTION runs the named menu item or button (a
// dialog it opens is in the picture), writes the screen to the file and ends.
#pragma once

namespace trelvo2::app {

class TForm1;

// True when the screenshot mode is on; the picture is then taken once the window is shown.
bool scheduleScreenshot(TForm1& form);

}  // namespace trelvo2::app
