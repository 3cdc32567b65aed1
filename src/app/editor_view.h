// The editor `RichEdit1`: a plain-text view of the document held in a TextBuffer. It shows the
// text and takes input; every edit is stored in the buffer (see ViewMirror).
#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>
#include <memory>

#include "core/text_buffer.h"

class QMenu;

namespace trelvo2::app {

class ViewMirror;

class EditorView : public QPlainTextEdit {
  Q_OBJECT

 public:
  EditorView(TextBuffer& doc, QWidget* parent);
  ~EditorView() override;

  void setPopupMenu(QMenu* menu) { popup_ = menu; }
  bool wordWrap() const { return lineWrapMode() != NoWrap; }
  void setWordWrap(bool on) { setLineWrapMode(on ? WidgetWidth : NoWrap); }
  int firstVisibleLine() const { return firstVisibleBlock().blockNumber(); }

  void reportSelectionChange() { emit selectionChange(); }
  void reportError(const QString& message) { emit errorOccurred(message); }

 signals:
  void keyPressed();       // RichEdit1KeyDown
  void mousePressed();     // RichEdit1MouseDown
  void selectionChange();  // RichEdit1SelectionChange
  void errorOccurred(const QString& message);

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;

 private:
  bool clipboardKey(QKeyEvent* e);

  TextBuffer& doc_;
  std::unique_ptr<ViewMirror> mirror_;
  QMenu* popup_ = nullptr;
};

}  // namespace trelvo2::app
