#include "commands/deletion/regex_lines.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "commands/frame/line_rewrite.h"
#include "search/matched_lines.h"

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
  MatchedLines matched(text, regex);
  for (std::size_t start = 0; const auto line = matched.next(start);) {
    const std::size_t end = line->bytesEnd == n ? n : line->bytesEnd + 2;
    lines.push_back({line->start, line->bytesEnd, end});
    start = end;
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
  // The taken lines, each with a break, move down in place: only a last line without a break
  // grows the text, by the break reserved before the first byte moves.
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [&](std::string& bytes) {
        const std::size_t size = bytes.size();
        const auto growth = static_cast<std::size_t>(kFinalBreakGrowth);
        bytes.reserve(size + growth);
        std::size_t kept = 0;
        for (const LineSpan& line : lines) {
          const std::size_t length = line.bytesEnd - line.start;
          if (line.bytesEnd == size) bytes.resize(std::max(size, kept + length + growth));
          kept =
              putLineDown(bytes.data(), kept, std::string_view(bytes.data() + line.start, length));
        }
        bytes.resize(kept);
      },
      kFinalBreakGrowth);
  return lines.size();
}

}  // namespace trelvo2::commands
