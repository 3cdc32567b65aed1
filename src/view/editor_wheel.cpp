// The editor's wheel: Qt's scroll bars go by a wheel's angle, and so does the view; a touchpad
// that tells only pixels scrolls whole rows and cells as its pixels add up.
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "view/editor_view.h"

namespace trelvo2::app {

void EditorView::wheelEvent(QWheelEvent* e) {
  if (!e->angleDelta().isNull() || e->pixelDelta().isNull()) {
    QAbstractScrollArea::wheelEvent(e);
    return;
  }
  wheelPixels_ += e->pixelDelta();
  const int rows = wheelPixels_.y() / rowHeight_;  // toward zero: the rest waits for more
  wheelPixels_.ry() -= rows * rowHeight_;
  if (rows != 0) scrollRows(-rows);
  const auto cells = static_cast<int>(std::trunc(wheelPixels_.x() / cellWidth_));
  wheelPixels_.rx() -= static_cast<int>(std::round(cells * cellWidth_));
  if (cells != 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - cells);
  e->accept();
}

}  // namespace trelvo2::app
