// How wide a small dialog must be for its title bar to show its caption whole.
#pragma once

#include <QString>

namespace trelvo2::app {

// The window manager draws the title bar, so the width is estimated: the caption in the title
// font, in bold as title bars mostly show it, and room for the icon and the buttons beside it.
int captionWidth(const QString& caption);

}  // namespace trelvo2::app
