/*
 * Runs regular-expression find and replace over the document one line at a time. Lines end at CR
 * LF and are matched without their break. regexMatchAfter scans forward from a byte offset and
 * skips lines the CandidateLines screen rules out. regexMatchBefore walks back line by line for
 * the last match before a position. findRegexInDocument picks the direction from the find state.
 * Both replace steps search from the text's start, so holdsRegexMatch accepts a selection only
 * when it equals the first match in the whole text.
 */
#include "search/regex_find.h"

#include <algorithm>
#include <cstring>

#include "core/line_list.h"
#include "core/session.h"
#include "core/sjis.h"
#include "core/text_buffer.h"
#include "search/regex_screen.h"

namespace trelvo2 {
namespace {

Range rangeOf(std::size_t lineStart, const Regex::Match& m) {
  return {static_cast<Pos>(lineStart + m.begin), static_cast<Pos>(m.end - m.begin)};
}

Regex findRegex(const std::string& pattern, bool matchCase) {
  return Regex(pattern, !matchCase);
}

}  // namespace

std::optional<Range> regexMatchAfter(const Regex& regex, std::string_view text, std::size_t from,
                                     bool emptyAtFrom) {
  const std::size_t n = text.size();
  if (from > n) return std::nullopt;
  CandidateLines candidates(text, regex);
  // The first line searched is the one holding from, starting at from's offset within it.
  std::size_t start = crLfLineStart(text, 0, from);
  std::size_t offset = from - start;
  while (true) {
    const std::size_t bytesEnd = crLfLineEnd(text, start);
    const std::string_view line = text.substr(start, bytesEnd - start);
    if (offset <= line.size()) {
      std::optional<Regex::Match> m = regex.firstMatchFrom(line, offset);
      // An empty match exactly at from is refused unless emptyAtFrom allows it, so repeated down
      // searches move on. The retry starts one whole character later, past both bytes of a
      // double-byte character; at the line's end there is nothing more to try in this line.
      if (m && m->begin == m->end && start + m->begin == from && !emptyAtFrom) {
        m = m->begin < line.size()
                ? regex.firstMatchFrom(line, m->begin + sjis::charLength(line, m->begin))
                : std::nullopt;
      }
      if (m) return rangeOf(start, *m);
    }
    if (bytesEnd == n) return std::nullopt;
    // The + 2 steps over the CR LF. A result of n means no later line is left to try.
    start = candidates.next(bytesEnd + 2);
    if (start == n) return std::nullopt;
    offset = 0;
  }
}

std::optional<Range> regexMatchBefore(const Regex& regex, std::string_view text,
                                      std::size_t before) {
  if (before == 0) return std::nullopt;
  std::size_t start = crLfLineStart(text, 0, before);
  std::size_t limit = before - start;
  while (true) {
    const std::size_t bytesEnd = crLfLineEnd(text, start);
    const std::string_view line = text.substr(start, bytesEnd - start);
    // min keeps the npos limit used for earlier lines from going past line.size() + 1.
    if (const std::optional<Regex::Match> m =
            regex.lastMatchBefore(line, std::min(limit, line.size() + 1))) {
      return rangeOf(start, *m);
    }
    if (start == 0) return std::nullopt;
    // The line before, with every place up to its end.
    start = crLfLineStart(text, 0, start - 2);
    limit = std::string_view::npos;
  }
}

std::optional<Range> findRegexInDocument(const FindState& state, const TextBuffer& doc) {
  const Regex regex = findRegex(state.text, state.matchCase);
  const Range selection = doc.Selection();
  const std::string_view text = doc.Text();
  if (!state.down) return regexMatchBefore(regex, text, static_cast<std::size_t>(selection.start));
  // emptyAtFrom is true only for a nonempty selection. With a bare caret, an empty match right at
  // the caret is passed over.
  return regexMatchAfter(regex, text, static_cast<std::size_t>(selection.end()),
                         selection.length > 0);
}

bool replaceRegexFindNext(TextBuffer& doc, ReplaceState& state) {
  // found is cleared first so that a failed search leaves no earlier match marked for replacement.
  state.found = false;
  const Regex regex = findRegex(state.findText, state.matchCase);
  const std::optional<Range> match = regexMatchAfter(regex, doc.Text(), 0, true);
  if (!match) return false;
  doc.SetSelection(match->start, match->length);
  state.found = true;
  return true;
}

bool holdsRegexMatch(const TextBuffer& doc, const ReplaceState& state) {
  if (!state.found || state.findText.empty()) return false;
  const Regex regex = findRegex(state.findText, state.matchCase);
  return regexMatchAfter(regex, doc.Text(), 0, true) == doc.Selection();
}

void replaceRegexSelection(TextBuffer& doc, const ReplaceState& state) {
  const Regex regex = findRegex(state.findText, state.matchCase);
  const Range selection = doc.Selection();
  const std::string_view text = doc.Text();
  const auto at = static_cast<std::size_t>(selection.start);
  const std::size_t start = crLfLineStart(text, 0, at);
  const std::string_view line = text.substr(start, crLfLineEnd(text, start) - start);
  std::string replaced;
  // When no match begins from the selection's start, replaced stays empty and the selection is
  // deleted.
  if (regex.firstMatchFrom(line, at - start)) {
    regex.appendReplacement(line, RegexReplacement(state.replaceText), replaced);
  }
  doc.SetSelText(replaced);
  // The caret goes after the inserted text. For example, a selection at 10 replaced by 4 bytes
  // leaves the caret at 14.
  doc.SetSelStart(selection.start + static_cast<Pos>(replaced.size()));
}

}  // namespace trelvo2
