// The frame of a long command: it shows the progress window, lets pending events run between
// its steps and stops when Cancel has put "EXIT" into the stop word.
#pragma once

#include <QString>
#include <memory>

#include "app/progress_window.h"
#include "core/text_buffer.h"

namespace trelvo2::app {

class LongCommand {
 public:
  // Empties the stop word and shows the progress window without making it modal.
  LongCommand(QString& stopWord, TextBuffer& doc, QWidget* owner, const QString& caption,
              const QString& label, const QString& fileName);
  // A command that failed before finish() still closes the window here.
  ~LongCommand();
  LongCommand(const LongCommand&) = delete;
  LongCommand& operator=(const LongCommand&) = delete;

  // Runs pending events; false once the stop word is "EXIT", else repaints the window.
  bool nextStep();
  bool stopRequested() const { return stopWord_ == kStopWordExit; }
  // Closes the window; when stopped, adds the line "中断しました！"; empties the stop word
  // unless told to keep it.
  void finish(bool keepStopWord = false);

  TForm24* window() const { return window_.get(); }

 private:
  QString& stopWord_;
  TextBuffer& doc_;
  std::unique_ptr<TForm24> window_;
};

}  // namespace trelvo2::app
