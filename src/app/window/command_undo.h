// Command undo in the window: the document, its caret, flag, file names and caption kept before
// each one-stroke command and put back by コマンドを元に戻す while the document is still as the
// command left it.
#pragma once

#include <optional>

#include "core/command_history.h"

namespace trelvo2::app {

class TForm1;

class CommandUndo {
 public:
  explicit CommandUndo(TForm1& form) : form_(form) {}

  // Before a command writes: keeps the document as it is, unless a stroke around it (a recipe)
  // has kept it already.
  void keep();
  // After it, also when it failed: a command that changed the document can be taken back.
  void done();
  // Puts back what keep() took, for a recipe that was stopped or failed; nothing is kept.
  void putBack();

  bool canUndo() const;
  bool canRedo() const;
  void undo();
  void redo();
  const CommandHistory& history() const { return history_; }

  // Ends a command's stroke however it ends: done() when it goes.
  class Stroke {
   public:
    explicit Stroke(CommandUndo& undo) : undo_(undo) {}
    ~Stroke() { undo_.done(); }
    Stroke(const Stroke&) = delete;
    Stroke& operator=(const Stroke&) = delete;

   private:
    CommandUndo& undo_;
  };

  // While it lives, the commands run belong to the stroke around them and keep nothing.
  class Nested {
   public:
    explicit Nested(CommandUndo& undo) : undo_(undo) { ++undo_.depth_; }
    ~Nested() { --undo_.depth_; }
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

   private:
    CommandUndo& undo_;
  };

 private:
  DocumentState capture() const;
  // Writes the state into the window, leaving the window's own in its place; gives the revision.
  std::uint64_t exchange(DocumentState& state);

  TForm1& form_;
  CommandHistory history_;
  std::optional<DocumentState> before_;  // kept by keep(), until done() or putBack()
  std::uint64_t revisionBefore_ = 0;
  int depth_ = 0;
};

}  // namespace trelvo2::app
