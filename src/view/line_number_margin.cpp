/*
 * Child widget of the editor view that paints nothing itself: each paint event hands a painter and
 * the damaged rectangle to the view's paintLineNumbers.
 */
#include "view/line_number_margin.h"

#include <QPaintEvent>
#include <QPainter>

#include "view/editor_view.h"

namespace trelvo2::app {

LineNumberMargin::LineNumberMargin(EditorView& view) : QWidget(&view), view_(view) {
  setObjectName(QStringLiteral("lineNumbers"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
  setCursor(Qt::ArrowCursor);
}

void LineNumberMargin::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  view_.paintLineNumbers(painter, e->rect());
}

}  // namespace trelvo2::app
