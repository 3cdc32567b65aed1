// A title bar that shows the caption alone, without close, minimise and maximise boxes.
#pragma once

class QWidget;

namespace trelvo2::app {

// Qt leaves an X11 window's decorations to the window manager, which then shows its close,
// minimise and maximise boxes whatever the window's flags; the window asks instead for a
// border and a caption, and for moving alone. Call it once the window has its native window,
// before it is mapped. Elsewhere it does nothing: the window's flags say it there.
void showCaptionAlone(QWidget& window);

}  // namespace trelvo2::app
