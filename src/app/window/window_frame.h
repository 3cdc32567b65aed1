// The window's part of a command's frame: the document kept for command undo, the busy cursor,
// word wrap off meanwhile, the command's message box, the caption marker and the changed marker.
#pragma once

#include "commands/frame/run_command.h"

namespace trelvo2::app {

class TForm1;

class WindowFrame : public commands::FrameHost {
 public:
  explicit WindowFrame(TForm1& form) : form_(form) {}
  void workStarts(const commands::Frame& frame) override;
  void workEnds(const commands::Frame& frame) override;
  void report(const commands::CommandResult& result) override;
  void commandRan(const commands::Frame& frame) override;

 private:
  TForm1& form_;
  bool wrapWas_ = false;
};

}  // namespace trelvo2::app
