// The document: one Shift_JIS byte string with CR LF line breaks, its line-start index, the
// selection, the modified flag and the undo record of the user's own edits.
//
// The bytes are kept with a gap at the end of the line last edited, so a user's edit moves only
// the rest of its own line, whatever the size of the document; every line stays contiguous. The
// whole text is made contiguous again only when someone asks for it.
//
// Only the two bytes CR LF break a line; a lone CR or LF written into the text stays an ordinary
// byte of its line, so every write keeps its bytes exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/line_list.h"
#include "core/text_buffer_ports.h"

namespace trelvo2 {

class TextBuffer;

// The `Lines` face of the buffer.
class TextLines {
 public:
  // BeginUpdate for its lifetime: a step that throws inside still ends the update.
  class UpdateBracket {
   public:
    explicit UpdateBracket(TextLines& lines) : lines_(lines) { lines_.BeginUpdate(); }
    ~UpdateBracket() { lines_.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

   private:
    TextLines& lines_;
  };

  int Count() const;
  // Line i without its break; empty when i is not a line. Valid until the next write.
  std::string_view operator[](int i) const;
  void Set(int i, std::string_view s);
  void Insert(int i, std::string_view s);
  void Add(std::string_view s);
  void Delete(int i);
  void Clear();
  // BeginUpdate; Clear; Add of every line, the selection report held back; EndUpdate.
  void Assign(LineList&& list);
  void Assign(const std::vector<std::string>& list);
  void SetText(std::string_view s);
  void BeginUpdate();
  void EndUpdate();
  // Every CR LF, lone CR and lone LF becomes CR LF; NUL bytes become blanks.
  // Taken by value: bytes that need no conversion become the document without a copy.
  void LoadFromStream(std::string bytes);
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

 private:
  friend class TextBuffer;
  explicit TextLines(TextBuffer& owner) : b_(owner) {}
  TextBuffer& b_;
};

class TextBuffer {
 public:
  static constexpr Pos kMaxSize = kMaxTextBytes;
  static constexpr std::size_t kUndoDepth = 100;

  // maxSize: the longest text it holds; smaller only in tests, which cannot spend 2 GiB.
  explicit TextBuffer(Pos maxSize = kMaxSize);
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  void setListener(TextBufferListener* listener) { listener_ = listener; }
  void setView(TextView* view) { view_ = view; }
  void setClipboard(Clipboard* clipboard) { clipboard_ = clipboard; }

  // Whole text. Closes the gap: after a user's edit this moves the bytes after it once, and views
  // taken before of lines after the edit end.
  const std::string& Text() const {
    if (gapLen_ > 0) closeGap();
    return text_;
  }
  void SetText(std::string s);
  // SetText that gives back the text it replaced, moved rather than copied.
  std::string ExchangeText(std::string s);
  Pos GetTextLen() const { return static_cast<Pos>(text_.size()) - gapLen_; }
  // Bytes [pos, pos + len), contiguous, valid until the next write. A range within one line and
  // its break never moves bytes; a longer one may close the gap, as Text() does.
  std::string_view Bytes(Pos pos, Pos len) const;
  void Clear() { lines_.Clear(); }
  TextLines& Lines() { return lines_; }
  const TextLines& Lines() const { return lines_; }

  // Selection and caret.
  Pos SelStart() const { return selStart_; }
  void SetSelStart(Pos p);
  Pos SelLength() const { return selLength_; }
  void SetSelLength(Pos n);
  Range Selection() const { return {selStart_, selLength_}; }
  // Both at once, with one report; for selections made in the view.
  void SetSelection(Pos start, Pos length);
  std::string SelText() const { return copy(selStart_, selLength_); }
  void SetSelText(std::string_view s);
  void SelectAll() { SetSelection(0, GetTextLen()); }
  int LineFromChar(Pos p) const;
  Pos LineIndex(int n) const;
  // Bytes of the longest of lines first..last, its break not counted.
  Pos LongestLine(int first, int last) const;

  // View.
  void ScrollCaret();
  int FirstVisibleLine() const;
  void LineScroll(int n);
  void SetFocus();

  // Flag, undo and clipboard.
  bool Modified() const { return modified_; }
  // Counts the writes to the text: a command changed the document when it differs afterwards.
  std::uint64_t Revision() const { return revision_; }
  void SetModified(bool m) { modified_ = m; }
  bool CanUndo() const { return !undo_.empty(); }
  void Undo();
  // The user's own edits that Undo took back, until the next edit or command write.
  bool CanRedo() const { return !redo_.empty(); }
  void Redo();
  void CopyToClipboard() const;
  void CutToClipboard();
  void PasteFromClipboard();

  // What a user's edit is, for the undo record: only consecutive typing is taken back in one step.
  enum class EditKind { Typing, Paste, Other };
  // A user's own edit (typing, a deletion key, an input-method commit, a paste): bytes
  // [pos, pos + len) become `bytes`, undoably; the caret ends after them.
  void UserReplace(Pos pos, Pos len, std::string_view bytes, EditKind kind = EditKind::Other);

  // How a rewritten document is written back, with the caret, flag and reports of each way.
  enum class Rewrite {
    WholeText,  // as Text := s
    LineList,   // as Lines.Assign of the list whose join the result is
    Rebuild,    // as Lines.Clear, then Lines.Add of each line of the result in one update bracket
  };
  // Rewrites the document in its own storage, for a command whose result needs no second copy
  // of the text: edit(bytes) gets the text and changes it, without using this buffer meanwhile,
  // making it at most `growth` bytes longer, and must not fail once it has changed a byte; the
  // result is then written back as kind says. The size limit holds for the result: when the
  // longest result could pass it, the edit gets a copy of the text, since a changed text can no
  // longer be given back.
  template <typename Edit>
  void RewriteInPlace(Rewrite kind, Edit&& edit, Pos growth = 0) {
    rewriteOwnStorage(kind, edit, growth, [](std::vector<Pos>&) { return false; });
  }

  // A whole-text rewrite in the text's own storage, as RewriteInPlace, whose edit neither makes
  // nor breaks a line: it writes and removes no CR and no LF. The line index, when there is one,
  // is moved instead of found again: moved(s) gives where the line that began at s begins
  // afterwards, asked in increasing order of s.
  template <typename Edit, typename Moved>
  void RewriteKeepingLines(Edit&& edit, Pos growth, Moved&& moved) {
    rewriteOwnStorage(Rewrite::WholeText, edit, growth, [&](std::vector<Pos>& starts) {
      for (Pos& start : starts) start = moved(start);
      return true;
    });
  }

  // Writes a rewritten text back as kind says.
  void WriteRewritten(Rewrite kind, std::string bytes) {
    checkSize(static_cast<Pos>(bytes.size()));
    commitRewrite(kind, std::move(bytes), GetTextLen());
  }

  // Start of the character unit that holds p: never inside a double-byte character, never
  // between CR and LF.
  Pos unitStart(Pos p) const;
  // End of the unit that starts at p: after a CR LF, a double-byte character or one byte.
  Pos unitEnd(Pos p) const;

 private:
  friend class TextLines;
  // Holds selection reports back for its lifetime, however the write inside ends.
  class SelectionReportsHold {
   public:
    explicit SelectionReportsHold(TextBuffer& b) : b_(b), old_(b.selectionReportsHeld_) {
      b_.selectionReportsHeld_ = true;
    }
    ~SelectionReportsHold() { b_.selectionReportsHeld_ = old_; }
    SelectionReportsHold(const SelectionReportsHold&) = delete;
    SelectionReportsHold& operator=(const SelectionReportsHold&) = delete;

   private:
    TextBuffer& b_;
    bool old_;
  };
  struct Edit {
    Pos pos;
    std::string removed;
    std::string inserted;
    Pos selStart;
    Pos selLength;
    EditKind kind;
  };

  // Throws when a text of `size` bytes would pass the size limit; every write asks before it
  // changes anything.
  void checkSize(Pos size) const;
  // The one place that changes the bytes: keeps the line index and tells the listener.
  void replace(Pos pos, Pos len, std::string_view bytes);
  // Byte p of the text, wherever the gap is.
  char byteAt(Pos p) const { return text_[static_cast<std::size_t>(p < gapAt_ ? p : p + gapLen_)]; }
  std::string copy(Pos pos, Pos len) const;
  // Moves the bytes after the gap down over it: text_ is the text again.
  void closeGap() const;
  void moveGap(Pos to);
  // Makes the gap at least `size` bytes, with room to spare for the edits that follow.
  void growGap(Pos size);
  // For a text whose size the caller has checked.
  void replaceAll(std::string s);
  // oldLen: the length the listener is told went; indexKept: the line starts already fit s.
  void replaceAll(std::string s, Pos oldLen, bool indexKept = false);
  void commitRewrite(Rewrite kind, std::string bytes, Pos oldLen, bool indexKept = false);
  // reindex(starts) moves the line starts to the edited text and says whether it could.
  template <typename Edit, typename Reindex>
  void rewriteOwnStorage(Rewrite kind, Edit& edit, Pos growth, Reindex&& reindex) {
    const Pos oldLen = GetTextLen();
    closeGap();
    // The limit holds for the result. A text that the edit's most growth could take past it is
    // edited in a copy, so that a result too large leaves the document as it was.
    if (oldLen + growth > maxSize_) {
      std::string bytes;
      bytes.reserve(static_cast<std::size_t>(oldLen + growth));
      bytes.assign(text_, 0, static_cast<std::size_t>(oldLen));
      edit(bytes);
      checkSize(static_cast<Pos>(bytes.size()));
      const bool indexKept = indexValid_ && reindex(lineStarts_);
      commitRewrite(kind, std::move(bytes), oldLen, indexKept);
      return;
    }
    std::string bytes = std::move(text_);
    text_.clear();
    try {
      edit(bytes);
    } catch (...) {
      text_ = std::move(bytes);
      throw;
    }
    const bool indexKept = indexValid_ && reindex(lineStarts_);
    commitRewrite(kind, std::move(bytes), oldLen, indexKept);
  }
  // The line starts, found again after a whole-text write only when first asked for.
  const std::vector<Pos>& starts() const;
  void rebuildIndex() const;
  void updateIndex(Pos pos, Pos len, std::size_t inserted);
  void moveCaret(Pos start, Pos length, bool report = true);
  void reportSelection();
  void forgetUndo() {
    undo_.clear();
    redo_.clear();
  }
  // Line of position p (binary search of the line starts).
  int lineOf(Pos p) const;
  Pos lineEnd(int line) const;  // position of the line's break, or the end of the text
  bool endsWithBreak() const;

  // The text with a gap of gapLen_ bytes at position gapAt_, which is always a line end (the CR of
  // a break, or the end of the text), so no line and no character ever spans it.
  mutable std::string text_;
  mutable Pos gapAt_ = 0;
  mutable Pos gapLen_ = 0;
  // Start of every line, the stretch after a final break too; valid when indexValid_.
  mutable std::vector<Pos> lineStarts_{0};
  mutable bool indexValid_ = true;
  const Pos maxSize_;
  Pos selStart_ = 0;
  Pos selLength_ = 0;
  bool modified_ = false;
  std::uint64_t revision_ = 0;
  int updateDepth_ = 0;
  bool selectionReportsHeld_ = false;
  std::deque<Edit> undo_;
  std::vector<Edit> redo_;  // newest last
  TextLines lines_;
  TextBufferListener* listener_ = nullptr;
  TextView* view_ = nullptr;
  Clipboard* clipboard_ = nullptr;
};

}  // namespace trelvo2
