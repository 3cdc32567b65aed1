// Runs a declared command in its frame: guard, parameters, the window's part of the frame, the
// rewrite, and the result.
#pragma once

#include "commands/frame/command.h"
#include "commands/frame/params.h"
#include "commands/frame/progress.h"
#include "core/text_sink.h"

namespace trelvo2::commands {

// The front end's part of the frame. The window shows the busy cursor, turns word wrap off and
// sets the changed marker and the caption; the CLI has no window (NoWindow).
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Before the rewrite, after the parameters were read.
  virtual void workStarts(const Frame& frame) = 0;
  // After the rewrite, also when it failed.
  virtual void workEnds(const Frame& frame) = 0;
  // Shows what a command reports (its message); called only when there is one.
  virtual void report(const CommandResult& result) = 0;
  // Last, after a run that was neither skipped nor cancelled.
  virtual void commandRan(const Frame& frame) = 0;
};

class NoWindow : public FrameHost {
 public:
  void workStarts(const Frame&) override {}
  void workEnds(const Frame&) override {}
  void report(const CommandResult&) override {}
  void commandRan(const Frame&) override {}
};

// Everything a command runs with besides its declaration.
struct CommandEnv {
  TextBuffer& doc;
  Session& session;
  ParamSource& params;
  ProgressPort& progress;
  FrameHost& host;
  std::string settingsFile = {};
  TextSink* output = nullptr;  // see text_sink.h
};

// Errors of the parameters or of the rewrite go on to the caller, after the frame's clean-up.
CommandResult runCommand(const CommandDecl& command, CommandEnv& env);

}  // namespace trelvo2::commands
