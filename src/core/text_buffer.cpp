#include "core/text_buffer.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "core/error.h"
#include "core/file_io.h"
#include "core/sjis.h"

namespace trelvo2 {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The least gap kept after it has to grow: a few thousand keystrokes, or a share of the text so
// that long pastes into a large document do not move the bytes after them each time.
constexpr Pos kMinGap = 64 * 1024;

bool pointsInto(const std::string& s, std::string_view v) {
  return !v.empty() && std::less_equal<const char*>()(s.data(), v.data()) &&
         std::less<const char*>()(v.data(), s.data() + s.size());
}

}  // namespace

TextBuffer::TextBuffer(Pos maxSize) : maxSize_(maxSize), lines_(*this) {}

// ---- the one writer -------------------------------------------------------------------------

void TextBuffer::checkSize(Pos size) const {
  if (size > maxSize_) throw Error(kTooLargeText);
}

void TextBuffer::replace(Pos pos, Pos len, std::string_view bytes) {
  const auto inserted = static_cast<Pos>(bytes.size());
  checkSize(GetTextLen() - len + inserted);
  // Bytes of the text itself may move or be freed by the write: write a copy of them.
  std::string own;
  if (pointsInto(text_, bytes)) bytes = own.assign(bytes);
  starts();  // the gap's place is found from the index, so it must be whole

  // The gap goes to the end of the last line the write touches; the rest of that line moves
  // over, and the gap ends at that line's new end.
  const Pos end = pos + len;
  int last = lineOf(end);
  if (lineEnd(last) < end) ++last;  // the write ends between CR and LF
  const Pos lineStop = lineEnd(last);
  moveGap(lineStop);
  const Pos delta = inserted - len;
  if (delta > gapLen_) growGap(delta);
  char* base = text_.data();
  std::memmove(base + pos + inserted, base + end, static_cast<std::size_t>(lineStop - end));
  if (inserted > 0) std::memcpy(base + pos, bytes.data(), bytes.size());
  gapAt_ = lineStop + delta;
  gapLen_ -= delta;

  updateIndex(pos, len, bytes.size());
  modified_ = true;
  ++revision_;
  // The text's own bytes, which stay valid as long as the listener may look at them.
  if (listener_) listener_->textChanged(pos, len, std::string_view(base + pos, bytes.size()));
}

void TextBuffer::moveGap(Pos to) {
  if (gapLen_ > 0 && to != gapAt_) {
    char* base = text_.data();
    if (to < gapAt_) {
      std::memmove(base + to + gapLen_, base + to, static_cast<std::size_t>(gapAt_ - to));
    } else {
      std::memmove(base + gapAt_, base + gapAt_ + gapLen_, static_cast<std::size_t>(to - gapAt_));
    }
  }
  gapAt_ = to;
}

void TextBuffer::growGap(Pos size) {
  const Pos spare = std::max(kMinGap, GetTextLen() / 64);
  const Pos grow = size - gapLen_ + spare;
  text_.insert(static_cast<std::size_t>(gapAt_), static_cast<std::size_t>(grow), '\0');
  gapLen_ += grow;
}

void TextBuffer::closeGap() const {
  if (gapLen_ == 0) return;
  const std::size_t after = text_.size() - static_cast<std::size_t>(gapAt_ + gapLen_);
  char* base = text_.data();
  std::memmove(base + gapAt_, base + gapAt_ + gapLen_, after);
  text_.resize(text_.size() - static_cast<std::size_t>(gapLen_));
  gapLen_ = 0;
  gapAt_ = GetTextLen();
}

std::string_view TextBuffer::Bytes(Pos pos, Pos len) const {
  const char* base = text_.data();
  if (gapLen_ > 0 && pos + len > gapAt_) {
    if (pos < gapAt_) {
      closeGap();
      base = text_.data();
    } else {
      base += gapLen_;
    }
  }
  return std::string_view(base + pos, static_cast<std::size_t>(len));
}

std::string TextBuffer::copy(Pos pos, Pos len) const {
  std::string out;
  out.reserve(static_cast<std::size_t>(len));
  const Pos before = std::clamp<Pos>(gapAt_ - pos, 0, len);
  out.append(text_.data() + pos, static_cast<std::size_t>(before));
  out.append(text_.data() + pos + before + gapLen_, static_cast<std::size_t>(len - before));
  return out;
}

void TextBuffer::updateIndex(Pos pos, Pos len, std::size_t inserted) {
  const Pos delta = static_cast<Pos>(inserted) - len;
  // Line starts up to pos keep their place and those whose CR LF lies wholly after the replaced
  // range only move; the ones between are found again, since a CR LF pair may have been split or
  // formed at either edge.
  auto first = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos);
  auto last = std::lower_bound(first, lineStarts_.end(), pos + len + 2);
  std::vector<Pos> found;
  const auto breakEndsAt = [this](Pos lf) { return lf > 0 && byteAt(lf - 1) == '\r'; };
  // The written bytes lie before the gap; the byte after them may lie past it.
  const Pos scanEnd = pos + static_cast<Pos>(inserted);
  const char* base = text_.data();
  for (Pos c = pos; c < scanEnd;) {
    const void* lf = std::memchr(base + c, '\n', static_cast<std::size_t>(scanEnd - c));
    if (!lf) break;
    const Pos at = static_cast<const char*>(lf) - base;
    if (breakEndsAt(at)) found.push_back(at + 1);
    c = at + 1;
  }
  if (scanEnd < GetTextLen() && byteAt(scanEnd) == '\n' && breakEndsAt(scanEnd)) {
    found.push_back(scanEnd + 1);
  }
  for (auto it = last; it != lineStarts_.end(); ++it) *it += delta;
  auto at = lineStarts_.erase(first, last);
  lineStarts_.insert(at, found.begin(), found.end());
}

void TextBuffer::replaceAll(std::string s) {
  replaceAll(std::move(s), GetTextLen());
}

void TextBuffer::replaceAll(std::string s, Pos oldLen, bool indexKept) {
  text_ = std::move(s);
  gapLen_ = 0;
  gapAt_ = GetTextLen();
  indexValid_ = indexKept;
  modified_ = true;
  ++revision_;
  if (listener_) listener_->textChanged(0, oldLen, text_);
}

const std::vector<Pos>& TextBuffer::starts() const {
  if (!indexValid_) rebuildIndex();
  return lineStarts_;
}

void TextBuffer::rebuildIndex() const {
  closeGap();
  indexValid_ = true;
  lineStarts_.assign(1, 0);
  const char* base = text_.data();
  const char* end = base + text_.size();
  for (const char* p = base; p < end;) {
    const char* lf =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!lf) break;
    if (lf > base && lf[-1] == '\r') lineStarts_.push_back(lf + 1 - base);
    p = lf + 1;
  }
}

// ---- lines ---------------------------------------------------------------------------------

bool TextBuffer::endsWithBreak() const {
  const Pos n = GetTextLen();
  return n >= 2 && byteAt(n - 2) == '\r' && byteAt(n - 1) == '\n';
}

int TextBuffer::lineOf(Pos p) const {
  auto it = std::upper_bound(starts().begin(), starts().end(), p);
  return static_cast<int>(it - starts().begin()) - 1;
}

Pos TextBuffer::lineEnd(int line) const {
  const auto next = static_cast<std::size_t>(line) + 1;
  return next < starts().size() ? starts()[next] - 2 : GetTextLen();
}

int TextLines::Count() const {
  const auto n = static_cast<int>(b_.starts().size());
  return (b_.GetTextLen() == 0 || b_.endsWithBreak()) ? n - 1 : n;
}

std::string_view TextLines::operator[](int i) const {
  if (i < 0 || i >= Count()) return {};
  const Pos start = b_.starts()[i];
  return b_.Bytes(start, b_.lineEnd(i) - start);
}

void TextLines::Set(int i, std::string_view s) {
  if (i < 0 || i >= static_cast<int>(b_.starts().size())) return;
  const Pos start = b_.starts()[i];
  b_.replace(start, b_.lineEnd(i) - start, s);
  b_.forgetUndo();  // after the write, so a refused write keeps the record
  b_.moveCaret(start + static_cast<Pos>(s.size()), 0);
}

void TextLines::Insert(int i, std::string_view s) {
  std::string bytes;
  Pos at = -1;
  if (i >= 0 && b_.LineIndex(i) >= 0) {
    at = b_.starts()[i];
    bytes.append(s).append(kCrLf);
  } else if (i >= 1 && b_.LineIndex(i - 1) >= 0 && b_.lineEnd(i - 1) > b_.starts()[i - 1]) {
    at = b_.lineEnd(i - 1);
    bytes.append(kCrLf).append(s);
  } else {
    return;
  }
  b_.replace(at, 0, bytes);
  b_.forgetUndo();
  b_.moveCaret(at + static_cast<Pos>(bytes.size()), 0);
}

void TextLines::Add(std::string_view s) {
  Insert(Count(), s);
}

void TextLines::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  const Pos start = b_.starts()[i];
  const auto next = static_cast<std::size_t>(i) + 1;
  const Pos end = next < b_.starts().size() ? b_.starts()[next] : b_.GetTextLen();
  b_.forgetUndo();
  b_.replace(start, end - start, {});
  b_.moveCaret(start, 0);
}

void TextLines::Clear() {
  b_.forgetUndo();
  if (b_.GetTextLen() > 0) b_.replaceAll(std::string());
  b_.modified_ = false;
  b_.moveCaret(0, 0);
}

void TextLines::Assign(LineList&& list) {
  b_.WriteRewritten(TextBuffer::Rewrite::LineList, list.takeJoined());
}

void TextLines::Assign(const std::vector<std::string>& list) {
  LineList joined;
  for (const auto& line : list) joined.add(line);
  Assign(std::move(joined));
}

void TextLines::SetText(std::string_view s) {
  LineList list;
  forEachSplitLine(s, [&](std::string_view line) { list.add(line); });
  b_.WriteRewritten(TextBuffer::Rewrite::Rebuild, list.takeJoined());
}

void TextLines::BeginUpdate() {
  if (b_.updateDepth_++ == 0 && b_.listener_) b_.listener_->updatesSuspended(true);
}

void TextLines::EndUpdate() {
  if (b_.updateDepth_ == 0) return;
  if (--b_.updateDepth_ == 0 && b_.listener_) b_.listener_->updatesSuspended(false);
}

namespace {

// Every CR LF, lone CR and lone LF as CR LF, copied in runs between breaks.
std::string withCrLfBreaks(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while (p < end) {
    const char* q = p;
    while (q < end && *q != '\r' && *q != '\n') ++q;
    text.append(p, static_cast<std::size_t>(q - p));
    if (q == end) break;
    text.append(kCrLf);
    p = q + ((*q == '\r' && q + 1 < end && q[1] == '\n') ? 2 : 1);
  }
  return text;
}

}  // namespace

void TextLines::LoadFromStream(std::string bytes) {
  std::string text = hasOnlyCrLfBreaks(bytes) ? std::move(bytes) : withCrLfBreaks(bytes);
  // NUL bytes become blanks; a text without one is only scanned, never written.
  char* const end = text.data() + text.size();
  for (char* p = text.data(); (p = static_cast<char*>(std::memchr(p, '\0', end - p)));) *p++ = ' ';
  b_.checkSize(static_cast<Pos>(text.size()));
  b_.forgetUndo();
  b_.replaceAll(std::move(text));
  b_.moveCaret(0, 0);
}

void TextLines::LoadFromFile(const std::string& path) {
  LoadFromStream(readWholeFile(path));
}

void TextLines::SaveToFile(const std::string& path) const {
  writeFileAtomically(path, b_.Text());
}

// ---- whole text and selection ----------------------------------------------------------------

void TextBuffer::SetText(std::string s) {
  WriteRewritten(Rewrite::WholeText, std::move(s));
}

std::string TextBuffer::ExchangeText(std::string s) {
  checkSize(static_cast<Pos>(s.size()));
  const Pos oldLen = GetTextLen();
  closeGap();
  std::string old = std::move(text_);
  text_.clear();
  commitRewrite(Rewrite::WholeText, std::move(s), oldLen);
  return old;
}

void TextBuffer::commitRewrite(Rewrite kind, std::string bytes, Pos oldLen, bool indexKept) {
  forgetUndo();
  switch (kind) {
    case Rewrite::WholeText:
      replaceAll(std::move(bytes), oldLen, indexKept);
      moveCaret(0, 0);
      break;
    case Rewrite::LineList: {
      const TextLines::UpdateBracket bracket(lines_);
      const SelectionReportsHold hold(*this);
      replaceAll(std::move(bytes), oldLen);
      modified_ = GetTextLen() > 0;
      moveCaret(GetTextLen(), 0);
      break;
    }
    case Rewrite::Rebuild: {
      moveCaret(0, 0);  // the caret report of Lines.Clear
      const TextLines::UpdateBracket bracket(lines_);
      replaceAll(std::move(bytes), oldLen);
      modified_ = GetTextLen() > 0;
      moveCaret(GetTextLen(), 0);
      break;
    }
  }
}

Pos TextBuffer::unitStart(Pos p) const {
  p = std::clamp<Pos>(p, 0, GetTextLen());
  if (p == 0 || p == GetTextLen()) return p;
  if (byteAt(p - 1) == '\r' && byteAt(p) == '\n') return p - 1;  // between CR and LF
  // A byte that cannot lead ends the character that holds it, so one starts right after it:
  // walk from there, over lead bytes only, so a long line of letters costs nothing.
  Pos at = p;
  while (at > 0 && sjis::isLeadByte(static_cast<unsigned char>(byteAt(at - 1)))) --at;
  while (unitEnd(at) <= p) at = unitEnd(at);
  return at;
}

Pos TextBuffer::unitEnd(Pos p) const {
  const Pos len = GetTextLen();
  if (p >= len) return len;
  if (p + 1 == len) return p + 1;
  const auto b = static_cast<unsigned char>(byteAt(p));
  const auto next = static_cast<unsigned char>(byteAt(p + 1));
  if ((b == '\r' && next == '\n') || (sjis::isLeadByte(b) && sjis::isTrailByte(next))) return p + 2;
  return p + 1;
}

void TextBuffer::moveCaret(Pos start, Pos length, bool report) {
  // Every way to the caret ends here: an edit may have joined the bytes around it into one
  // character, so both ends are put on character starts again.
  selStart_ = unitStart(start);
  selLength_ = std::max<Pos>(unitStart(start + std::max<Pos>(length, 0)) - selStart_, 0);
  if (report) reportSelection();
}

void TextBuffer::reportSelection() {
  if (!selectionReportsHeld_ && listener_) listener_->selectionChanged();
}

void TextBuffer::SetSelStart(Pos p) {
  moveCaret(unitStart(p), 0);
  ScrollCaret();
}

void TextBuffer::SetSelLength(Pos n) {
  moveCaret(selStart_, n);
  ScrollCaret();
}

void TextBuffer::SetSelection(Pos start, Pos length) {
  moveCaret(start, length);
}

void TextBuffer::SetSelText(std::string_view s) {
  replace(selStart_, selLength_, s);
  forgetUndo();
  moveCaret(selStart_ + static_cast<Pos>(s.size()), 0);
}

int TextBuffer::LineFromChar(Pos p) const {
  if (p == -1) p = selStart_;
  return lineOf(std::clamp<Pos>(p, 0, GetTextLen()));
}

Pos TextBuffer::LineIndex(int n) const {
  if (n == -1) n = lineOf(selStart_);
  if (n < 0 || static_cast<std::size_t>(n) >= starts().size()) return -1;
  return starts()[n];
}

Pos TextBuffer::LongestLine(int first, int last) const {
  const std::vector<Pos>& at = starts();
  const std::size_t from = static_cast<std::size_t>(std::max(first, 0));
  const std::size_t to = std::min(static_cast<std::size_t>(std::max(last + 1, 0)), at.size());
  Pos longest = 0;
  for (std::size_t line = from; line < to; ++line) {
    const Pos end = line + 1 < at.size() ? at[line + 1] - 2 : GetTextLen();
    longest = std::max(longest, end - at[line]);
  }
  return longest;
}

// ---- view ------------------------------------------------------------------------------------

void TextBuffer::ScrollCaret() {
  if (view_) view_->scrollCaret();
}

int TextBuffer::FirstVisibleLine() const {
  return view_ ? view_->firstVisibleLine() : 0;
}

void TextBuffer::LineScroll(int n) {
  if (view_) view_->lineScroll(n);
}

void TextBuffer::SetFocus() {
  if (view_) view_->setFocus();
}

// ---- user edits, undo and clipboard ----------------------------------------------------------

void TextBuffer::UserReplace(Pos pos, Pos len, std::string_view bytes, EditKind kind) {
  pos = std::clamp<Pos>(pos, 0, GetTextLen());
  len = std::clamp<Pos>(len, 0, GetTextLen() - pos);
  if (len == 0 && bytes.empty()) return;
  // Only the copy is used from here on: `bytes` may be a view of the text this write changes.
  Edit edit{pos, copy(pos, len), std::string(bytes), selStart_, selLength_, kind};
  const Pos caret = pos + static_cast<Pos>(edit.inserted.size());
  replace(pos, len, edit.inserted);
  redo_.clear();  // a new edit leaves the undone ones behind
  // Consecutive typing is taken back in one step, as far as the last break typed.
  const bool typing =
      kind == EditKind::Typing && len == 0 && edit.inserted.find('\n') == std::string::npos;
  if (typing && !undo_.empty() && undo_.back().kind == EditKind::Typing &&
      undo_.back().removed.empty() &&
      undo_.back().pos + static_cast<Pos>(undo_.back().inserted.size()) == pos &&
      undo_.back().inserted.find('\n') == std::string::npos) {
    undo_.back().inserted.append(edit.inserted);
  } else {
    undo_.push_back(std::move(edit));
    if (undo_.size() > kUndoDepth) undo_.pop_front();
  }
  moveCaret(caret, 0);
}

void TextBuffer::Undo() {
  if (undo_.empty()) return;
  Edit edit = std::move(undo_.back());
  undo_.pop_back();
  replace(edit.pos, static_cast<Pos>(edit.inserted.size()), edit.removed);
  moveCaret(edit.selStart, edit.selLength);
  ScrollCaret();
  redo_.push_back(std::move(edit));
}

void TextBuffer::Redo() {
  if (redo_.empty()) return;
  Edit edit = std::move(redo_.back());
  redo_.pop_back();
  replace(edit.pos, static_cast<Pos>(edit.removed.size()), edit.inserted);
  moveCaret(edit.pos + static_cast<Pos>(edit.inserted.size()), 0);
  ScrollCaret();
  // Taken back again as one step, never merged with typing that follows.
  edit.kind = EditKind::Other;
  undo_.push_back(std::move(edit));
}

// The clipboard gets a view of the bytes in place: a copy of its own is the only one made, so
// copying a whole large document costs its size once.
void TextBuffer::CopyToClipboard() const {
  if (clipboard_ && selLength_ > 0) clipboard_->setText(Bytes(selStart_, selLength_));
}

void TextBuffer::CutToClipboard() {
  if (!clipboard_ || selLength_ == 0) return;
  clipboard_->setText(Bytes(selStart_, selLength_));
  UserReplace(selStart_, selLength_, {});
}

void TextBuffer::PasteFromClipboard() {
  if (!clipboard_) return;
  const std::string bytes = clipboard_->text();
  if (bytes.empty()) return;  // nothing to paste: the selection stays
  UserReplace(selStart_, selLength_, bytes, EditKind::Paste);
}

}  // namespace trelvo2
