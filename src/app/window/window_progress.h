// The window's progress port: the progress window `TForm24` with its Cancel button and the
// stop word `FStopWord`. While the work runs the editor, the menus and the tool bar take no
// input; pending events run now and then, so the window repaints and Cancel works, without a
// message pump per unit of work.
#pragma once

#include <QElapsedTimer>
#include <memory>

#include "app/dialogs/progress_window.h"
#include "commands/frame/progress.h"

namespace trelvo2::app {

class TForm1;

class WindowProgress : public commands::ProgressPort {
 public:
  explicit WindowProgress(TForm1& form) : form_(form) {}
  ~WindowProgress() override;
  void start(std::string_view caption, std::string_view label, std::uint64_t total) override;
  bool advance(std::uint64_t done) override;
  void finish() override;
  void keepStopRequest() override { keepStop_ = true; }

 private:
  void blockInput(bool blocked);

  TForm1& form_;
  std::unique_ptr<TForm24> window_;
  QElapsedTimer sincePump_;
  bool keepStop_ = false;
};

}  // namespace trelvo2::app
