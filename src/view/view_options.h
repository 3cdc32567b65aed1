// What the editor shows besides the text: marks for characters that are hard to see, a margin
// of line numbers, the caret's line shaded. The window sets them from its menu.
#pragma once

namespace trelvo2::app {

struct ViewOptions {
  bool wideSpace = false;  // the full-width blank, as a square outline in its two cells
  bool tab = false;        // an arrow at the first cell of each TAB
  bool lineEnd = false;    // a return arrow after each line with a break
  bool textEnd = false;    // "[EOF]" after the last line
  bool lineNumbers = false;
  bool caretLine = false;  // the caret's line shaded

  bool operator==(const ViewOptions&) const = default;
};

}  // namespace trelvo2::app
