#include "commands/deletion/duplicate_deletion.h"

#include <cstring>
#include <string>
#include <string_view>

#include "commands/frame/line_rewrite.h"

namespace trelvo2::commands {
namespace {

// Tells, line after line, whether a line's item equals the item of the line read just before
// it. The item is kept as a copy: an in-place rewrite may already have moved the earlier bytes.
class ItemRepeats {
 public:
  explicit ItemRepeats(std::size_t width) : width_(width) {}
  bool operator()(std::string_view line) {
    const std::string_view item = line.substr(0, width_);
    const bool repeats = !first_ && item == previous_;
    first_ = false;
    previous_.assign(item);
    return repeats;
  }

 private:
  std::size_t width_;
  std::string previous_;
  bool first_ = true;
};

// The line that starts at `at` (< the size of text): its bytes, and where the next line starts
// (the size of text for the last line).
struct LineAt {
  std::string_view bytes;
  std::size_t next;
};
LineAt lineAt(std::string_view text, std::size_t at) {
  const char* base = text.data();
  for (std::size_t from = at; from < text.size();) {
    const void* hit = std::memchr(base + from, '\n', text.size() - from);
    if (!hit) break;
    const auto lf = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    if (lf > at && base[lf - 1] == '\r') return {text.substr(at, lf - 1 - at), lf + 1};
    from = lf + 1;
  }
  return {text.substr(at), text.size()};
}

// Whether the line is dropped: another line, below, follows it and holds the same bytes.
bool repeatedBelow(std::string_view text, const LineAt& line, const LineAt& below) {
  return line.next < text.size() && below.bytes == line.bytes;
}

}  // namespace

// Deleting bottom-up the upper line of every equal pair drops exactly the lines equal to the
// line below them: each line is compared with the next one before either has moved, and the
// kept lines move down in the text's own storage, a run of them at a time, so no second copy
// of the text is made.
void deleteRepeatedLines(TextBuffer& doc) {
  const std::string_view text = doc.Text();
  std::size_t from = 0;  // where the first dropped line starts
  for (LineAt line = lineAt(text, 0);;) {
    if (line.next >= text.size()) return;  // nothing deleted: the document is not written at all
    const LineAt below = lineAt(text, line.next);
    if (repeatedBelow(text, line, below)) break;
    from = line.next;
    line = below;
  }
  const TextLines::UpdateBracket bracket(doc.Lines());
  doc.RewriteInPlace(TextBuffer::Rewrite::WholeText, [&](std::string& bytes) {
    const std::string_view source(bytes);
    char* base = bytes.data();
    std::size_t write = from;
    std::size_t kept = from;  // the kept lines from here to the line read wait to move down
    LineAt line = lineAt(source, from);
    for (std::size_t read = from; read < source.size();) {
      const LineAt below = lineAt(source, line.next);
      if (repeatedBelow(source, line, below)) {
        std::memmove(base + write, base + kept, read - kept);
        write += read - kept;
        kept = line.next;
      }
      read = line.next;
      line = below;
    }
    std::memmove(base + write, base + kept, source.size() - kept);
    bytes.resize(write + source.size() - kept);
  });
  // The caret ends where the first dropped line began, as after deleting the lines one by one
  // from the bottom.
  doc.SetSelStart(static_cast<Pos>(from));
}

void deleteRepeatedItems(TextBuffer& doc, int value) {
  const std::size_t width = value > 1 ? static_cast<std::size_t>(value) - 1 : 0;
  if (doc.GetTextLen() == 0) {
    doc.Lines().Clear();  // the rebuild's clear, with nothing to add after it
    return;
  }
  ItemRepeats repeats(width);
  keepSplitLines(doc, TextBuffer::Rewrite::Rebuild,
                 [&](std::string_view line) { return !repeats(line); });
}

void deleteLine(TextBuffer& doc, int line) {
  if (line >= 1) doc.Lines().Delete(line - 1);
}

}  // namespace trelvo2::commands
