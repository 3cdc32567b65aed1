/*
 * Replaces every regex match in the document by building the new text in one buffer:
 * CandidateLines skips lines that cannot match, each candidate line goes through replaceLine
 * without its CR LF, and the buffer is written back only if something was replaced.
 */
#include "search/regex_replace.h"

#include <string>
#include <string_view>

#include "core/line_list.h"
#include "core/text_buffer.h"
#include "search/regex_screen.h"

namespace trelvo2 {

std::size_t replaceRegexInDocument(TextBuffer& doc, const Regex& regex,
                                   const RegexReplacement& replacement) {
  const std::string_view text = doc.Text();
  const std::size_t n = text.size();
  std::string out;
  out.reserve(n);
  std::size_t count = 0;
  std::size_t caret = 0;
  CandidateLines candidates(text, regex);
  for (std::size_t start = 0; start < n;) {
    // Lines that cannot hold a match go over as they are.
    const std::size_t candidate = candidates.next(start);
    out.append(text.substr(start, candidate - start));
    start = candidate;
    if (start == n) break;
    const std::size_t bytesEnd = crLfLineEnd(text, start);
    const std::size_t replaced =
        regex.replaceLine(text.substr(start, bytesEnd - start), replacement, out, &caret);
    count += replaced;
    // The two bytes after bytesEnd are the CR LF, copied unchanged; the last line may have none.
    const std::size_t end = bytesEnd == n ? n : bytesEnd + 2;
    out.append(text.substr(bytesEnd, end - bytesEnd));
    start = end;
  }
  if (count == 0) return 0;
  doc.WriteRewritten(TextBuffer::Rewrite::WholeText, std::move(out));
  doc.SetSelStart(static_cast<Pos>(caret));
  return count;
}

}  // namespace trelvo2
