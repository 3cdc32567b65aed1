/*
 * Shows a progress window while a command works, and disables the editor, the menu bar and the
 * tool bar until finish. advance handles pending events at most once every 40 ms. It reports false
 * once the stop word equals kStopWordExit. finish clears the stop word unless keepStopRequest was
 * called after the last start.
 */
#include "app/window/window_progress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>

#include "app/window/main_window.h"
#include "view/editor_view.h"

namespace trelvo2::app {
namespace {

// Often enough for the window to feel live, seldom enough to cost nothing per unit.
constexpr qint64 kPumpIntervalMs = 40;

}  // namespace

WindowProgress::~WindowProgress() {
  // A run that ends without finish still closes the window and enables input again.
  if (window_) finish();
}

void WindowProgress::start(std::string_view caption, std::string_view label, std::uint64_t) {
  form_.FStopWord.clear();
  keepStop_ = false;
  window_ = std::make_unique<TForm24>(form_.FStopWord, &form_);
  window_->setWindowTitle(
      QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  window_->Ldump2->setText(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
  window_->Ldump1->setText(form_.currentFileName());
  blockInput(true);
  window_->show();
  // Lets the new window paint before the work holds the event loop.
  QCoreApplication::processEvents();
  sincePump_.start();
}

bool WindowProgress::advance(std::uint64_t) {
  if (sincePump_.elapsed() >= kPumpIntervalMs) {
    QCoreApplication::processEvents();
    sincePump_.restart();
    if (form_.FStopWord != kStopWordExit && window_) window_->repaint();
  }
  return form_.FStopWord != kStopWordExit;
}

void WindowProgress::finish() {
  window_.reset();
  blockInput(false);
  if (!keepStop_) form_.FStopWord.clear();
}

void WindowProgress::blockInput(bool blocked) {
  form_.RichEdit1->setEnabled(!blocked);
  form_.menuBar()->setEnabled(!blocked);
  form_.ToolBar1->setEnabled(!blocked);
}

}  // namespace trelvo2::app
