#include "commands/deletion/regex_lines.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "commands/frame/line_rewrite.h"
#include "core/line_list.h"
#include "search/regex_screen.h"

namespace trelvo2::commands {
namespace {

// A matched line: its start, where its bytes end and where its break ends (the text's end for
// a last line without one).
struct LineSpan {
  std::size_t start;
  std::size_t bytesEnd;
  std::size_t end;
};

std::vector<LineSpan> matchedLines(std::string_view text, const Regex& regex) {
  std::vector<LineSpan> lines;
  const std::size_t n = text.size();
  CandidateLines candidates(text, regex);
  for (std::size_t start = candidates.next(0); start < n;) {
    const std::size_t bytesEnd = crLfLineEnd(text, start);
    const std::size_t end = bytesEnd == n ? n : bytesEnd + 2;
    if (regex.matchesLine(text.substr(start, bytesEnd - start))) {
      lines.push_back({start, bytesEnd, end});
    }
    start = end < n ? candidates.next(end) : n;
  }
  return lines;
}

}  // namespace

void deleteLinesMatching(TextBuffer& doc, const Regex& regex) {
  const std::vector<LineSpan> lines = matchedLines(doc.Text(), regex);
  if (lines.empty()) return;
  const TextLines::UpdateBracket bracket(doc.Lines());
  doc.SetFocus();
  std::size_t caret = 0;
  doc.RewriteInPlace(TextBuffer::Rewrite::WholeText, [&](std::string& bytes) {
    char* base = bytes.data();
    std::size_t kept = 0;
    std::size_t read = 0;
    for (const LineSpan& line : lines) {
      std::memmove(base + kept, base + read, line.start - read);
      kept += line.start - read;
      caret = kept;
      read = line.end;
    }
    std::memmove(base + kept, base + read, bytes.size() - read);
    bytes.resize(kept + bytes.size() - read);
  });
  doc.SetSelStart(static_cast<Pos>(caret));
}

std::size_t extractLinesMatching(TextBuffer& doc, const Regex& regex) {
  const std::vector<LineSpan> lines = matchedLines(doc.Text(), regex);
  const TextLines::UpdateBracket bracket(doc.Lines());
  if (!lines.empty()) doc.SetFocus();
  // The taken lines, each with a break, are never longer than the text with its last line
  // ended, so the list is reserved whole before the first byte moves.
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [&](std::string& bytes) {
        LineList taken;
        taken.reserve(bytes.size() + kFinalBreakGrowth);
        for (const LineSpan& line : lines) {
          taken.add(std::string_view(bytes).substr(line.start, line.bytesEnd - line.start));
        }
        bytes = taken.takeJoined();
      },
      kFinalBreakGrowth);
  return lines.size();
}

}  // namespace trelvo2::commands
