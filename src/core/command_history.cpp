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

void restoreDocument(TextBuffer& doc, Session& session, DocumentState& state) {
  doc.SetText(std::move(state.text));
  state.text = {};
  doc.SetSelection(state.selStart, state.selLength);
  doc.SetModified(state.modified);
  session.OpenDialog1 = std::move(state.open);
  session.SaveDialog1 = std::move(state.save);
}

void CommandHistory::commandRan(DocumentState before, std::uint64_t revisionBefore,
                                std::uint64_t revisionAfter, bool modifiedAfter) {
  for (const Entry& entry : redo_) keptBytes_ -= entry.state.text.size();
  redo_.clear();
  if (!undo_.empty() && undo_.back().revisionAfter != revisionBefore) {
    undo_.clear();
    keptBytes_ = 0;
  }
  keptBytes_ += before.text.size();
  undo_.push_back({std::move(before), revisionBefore, revisionAfter, modifiedAfter});
  swappedFrom_ = swappedTo_ = nullptr;
  trim();
}

DocumentState CommandHistory::undo(DocumentState current) {
  return swap(undo_, redo_, std::move(current));
}

DocumentState CommandHistory::redo(DocumentState current) {
  return swap(redo_, undo_, std::move(current));
}

DocumentState CommandHistory::swap(std::deque<Entry>& from, std::deque<Entry>& to,
                                   DocumentState current) {
  Entry entry = std::move(from.back());
  from.pop_back();
  keptBytes_ += current.text.size();
  keptBytes_ -= entry.state.text.size();
  // Saved since: the state given back no longer matches the file.
  if (entry.modifiedAfter && !current.modified) entry.state.modified = true;
  to.push_back({std::move(current), entry.revisionAfter, 0, entry.state.modified});
  swappedFrom_ = &from;
  swappedTo_ = &to;
  swappedRevision_ = entry.revisionBefore;
  return std::move(entry.state);
}

void CommandHistory::restored(std::uint64_t revision) {
  if (!swappedTo_) return;
  swappedTo_->back().revisionAfter = revision;
  // The command below left exactly the state given back: it can be taken back next.
  if (!swappedFrom_->empty() && swappedFrom_->back().revisionAfter == swappedRevision_) {
    swappedFrom_->back().revisionAfter = revision;
  }
  swappedFrom_ = swappedTo_ = nullptr;
  trim();
}

// The oldest commands go first; the newest stays, however large.
void CommandHistory::trim() {
  while (undo_.size() + redo_.size() > 1 && !undo_.empty() &&
         (undo_.size() > maxCommands_ || keptBytes_ > maxBytes_)) {
    keptBytes_ -= undo_.front().state.text.size();
    undo_.pop_front();
  }
}

}  // namespace trelvo2
