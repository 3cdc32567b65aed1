/*
 * Keeps the document states behind command undo and redo in two deques, and keptBytes_ tracks the
 * size of all their texts. commandRan records the state before each command and drops what could
 * be redone. undo and redo both go through swap: it hands a kept state to the caller's exchange
 * function and files the document's displaced state in the opposite deque. An entry applies only
 * while the document's revision equals the entry's revisionAfter; commandRan and swap keep these
 * revisions linked.
 */
#include "core/command_history.h"

#include <utility>

namespace trelvo2 {

DocumentState captureDocument(const TextBuffer& doc, const Session& session) {
  return {doc.Text(),
          doc.SelStart(),
          doc.SelLength(),
          doc.Modified(),
          session.OpenDialog1,
          session.SaveDialog1,
          {}};
}

void exchangeDocument(TextBuffer& doc, Session& session, DocumentState& state) {
  // Text is left empty here and is filled below from ExchangeText's result.
  DocumentState now{
      {}, doc.SelStart(), doc.SelLength(), doc.Modified(), session.OpenDialog1, session.SaveDialog1,
      {}};
  now.text = doc.ExchangeText(std::move(state.text));
  doc.SetSelection(state.selStart, state.selLength);
  doc.SetModified(state.modified);
  session.OpenDialog1 = std::move(state.open);
  session.SaveDialog1 = std::move(state.save);
  now.caption = std::move(state.caption);
  state = std::move(now);
}

void CommandHistory::commandRan(DocumentState before, std::uint64_t revisionBefore,
                                std::uint64_t revisionAfter, bool modifiedAfter) {
  // keptBytes_ counts both deques, so the redo texts are subtracted before they are dropped.
  for (const Entry& entry : redo_) keptBytes_ -= entry.state.text.size();
  redo_.clear();
  // The document was edited after the last command ran, so no older entry can ever apply again.
  if (!undo_.empty() && undo_.back().revisionAfter != revisionBefore) {
    undo_.clear();
    keptBytes_ = 0;
  }
  keptBytes_ += before.text.size();
  undo_.push_back({std::move(before), revisionBefore, revisionAfter, modifiedAfter});
  trim();
}

void CommandHistory::undo(bool modifiedNow, const Exchange& exchange) {
  swap(undo_, redo_, modifiedNow, exchange);
}

void CommandHistory::redo(bool modifiedNow, const Exchange& exchange) {
  swap(redo_, undo_, modifiedNow, exchange);
}

void CommandHistory::swap(std::deque<Entry>& from, std::deque<Entry>& to, bool modifiedNow,
                          const Exchange& exchange) {
  Entry entry = std::move(from.back());
  from.pop_back();
  // Saved since: the state given back no longer matches the file.
  if (entry.modifiedAfter && !modifiedNow) entry.state.modified = true;
  const bool restoredModified = entry.state.modified;
  keptBytes_ -= entry.state.text.size();
  // After the exchange, entry.state holds the displaced document state, which the opposite step
  // will put back. That is why its size is counted in again.
  const std::uint64_t revision = exchange(entry.state);
  keptBytes_ += entry.state.text.size();
  // The command below left exactly the state given back: it can be taken back next.
  if (!from.empty() && from.back().revisionAfter == entry.revisionBefore) {
    from.back().revisionAfter = revision;
  }
  to.push_back({std::move(entry.state), entry.revisionAfter, revision, restoredModified});
  trim();
}

// The oldest commands go first; the newest stays, however large.
void CommandHistory::trim() {
  // The undo_.size() + redo_.size() > 1 test keeps at least one entry. Only undo entries are
  // dropped, oldest first.
  while (undo_.size() + redo_.size() > 1 && !undo_.empty() &&
         (undo_.size() > maxCommands_ || keptBytes_ > maxBytes_)) {
    keptBytes_ -= undo_.front().state.text.size();
    undo_.pop_front();
  }
}

}  // namespace trelvo2
