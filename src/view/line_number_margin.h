// The margin left of the editor's text that shows line numbers; the view paints it, since the
// rows are the view's.
#pragma once

#include <QWidget>

namespace trelvo2::app {

class EditorView;

class LineNumberMargin : public QWidget {
  Q_OBJECT

 public:
  explicit LineNumberMargin(EditorView& view);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  EditorView& view_;
};

}  // namespace trelvo2::app
