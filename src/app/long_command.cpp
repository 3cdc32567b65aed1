/*
 * Runs the progress window of a long command. The constructor shows the window, and each nextStep
 * lets pending events run so Cancel can set the stop word. finish closes the window and notes an
 * interruption in the document.
 */
#include "app/long_command.h"

#include <QCoreApplication>
#include <QLabel>

#include "core/cp932.h"

namespace trelvo2::app {

LongCommand::LongCommand(QString& stopWord, TextBuffer& doc, QWidget* owner, const QString& caption,
                         const QString& label, const QString& fileName)
    : stopWord_(stopWord), doc_(doc) {
  stopWord_.clear();
  window_ = std::make_unique<TForm24>(stopWord_, owner);
  window_->setWindowTitle(caption);
  window_->Ldump2->setText(label);
  window_->Ldump1->setText(fileName);
  window_->show();
}

LongCommand::~LongCommand() = default;

bool LongCommand::nextStep() {
  QCoreApplication::processEvents();
  if (stopRequested()) return false;
  window_->repaint();
  return true;
}

void LongCommand::finish(bool keepStopWord) {
  window_.reset();
  // The notice goes through cp932::fromUtf8 because the document's lines hold Shift_JIS, not the
  // UTF-8 of this source.
  if (stopRequested()) doc_.Lines().Add(cp932::fromUtf8("中断しました！"));
  if (!keepStopWord) stopWord_.clear();
}

}  // namespace trelvo2::app
