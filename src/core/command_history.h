// Command undo: the document as it was before each one-stroke command, kept beside the buffer's
// own undo record (which a command write empties), and given back only while the document is
// exactly as the command left it, so that nothing typed since is ever lost by it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "core/session.h"
#include "core/text_buffer.h"

namespace trelvo2 {

// Everything a command undo puts back.
struct DocumentState {
  std::string text;
  Pos selStart = 0;
  Pos selLength = 0;
  bool modified = false;
  FileDialogState open;  // the current file name
  FileDialogState save;  // the save name
  std::string caption;   // the window's caption, UTF-8; the core only keeps it
};

DocumentState captureDocument(const TextBuffer& doc, const Session& session);
// Writes the state into the document (a whole-text write) and leaves the document's own state
// in its place, the caption aside; the texts are moved, not copied.
void exchangeDocument(TextBuffer& doc, Session& session, DocumentState& state);

class CommandHistory {
 public:
  static constexpr std::size_t kMaxCommands = 20;
  static constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 30;

  explicit CommandHistory(std::size_t maxCommands = kMaxCommands,
                          std::uint64_t maxBytes = kMaxBytes)
      : maxCommands_(maxCommands), maxBytes_(maxBytes) {}

  // A command took the document from `before` (at revision revisionBefore) to revisionAfter.
  // Forgets what can be redone, and every older command when the document was edited in
  // between: those states can never be reached again.
  // modifiedAfter: the modified flag the command left; a document saved since then comes back
  // marked modified, since it no longer matches its file.
  void commandRan(DocumentState before, std::uint64_t revisionBefore, std::uint64_t revisionAfter,
                  bool modifiedAfter);

  bool canUndo(std::uint64_t revision) const {
    return !undo_.empty() && undo_.back().revisionAfter == revision;
  }
  bool canRedo(std::uint64_t revision) const {
    return !redo_.empty() && redo_.back().revisionAfter == revision;
  }
  // Writes a kept state into the document, leaving the document's own in its place, and gives
  // the revision the document has then.
  using Exchange = std::function<std::uint64_t(DocumentState&)>;
  // Takes the newest command back; modifiedNow: the document's flag before it.
  void undo(bool modifiedNow, const Exchange& exchange);
  // Runs the command taken back forward again, the same way.
  void redo(bool modifiedNow, const Exchange& exchange);

  std::size_t undoCount() const { return undo_.size(); }
  // Bytes of text kept for undo and redo together.
  std::uint64_t keptBytes() const { return keptBytes_; }

 private:
  struct Entry {
    DocumentState state;
    std::uint64_t revisionBefore = 0;  // the revision `state` had
    std::uint64_t revisionAfter = 0;   // the revision this entry applies to
    bool modifiedAfter = false;        // the flag the document had at revisionAfter
  };
  void swap(std::deque<Entry>& from, std::deque<Entry>& to, bool modifiedNow,
            const Exchange& exchange);
  void trim();

  std::size_t maxCommands_;
  std::uint64_t maxBytes_;
  std::deque<Entry> undo_;  // newest last
  std::deque<Entry> redo_;  // newest last
  std::uint64_t keptBytes_ = 0;
};

}  // namespace trelvo2
