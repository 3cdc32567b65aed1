#include "commands/deletion/matching_lines.h"

#include <algorithm>
#include <cstring>

#include "commands/frame/line_rewrite.h"
#include "core/byte_search.h"
#include "core/line_list.h"
#include "core/two_way.h"

namespace trelvo2::commands {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The end of the break of the line that starts at start and holds at, or kNone when the line
// runs to limit without one.
std::size_t lineEndOf(const char* base, std::size_t start, std::size_t at, std::size_t limit) {
  for (std::size_t from = std::max(start + 1, at); from < limit;) {
    const void* lf = std::memchr(base + from, '\n', limit - from);
    if (!lf) break;
    const auto x = static_cast<std::size_t>(static_cast<const char*>(lf) - base);
    if (base[x - 1] == '\r') return x + 1;
    from = x + 1;
  }
  return kNone;
}

}  // namespace

// The text is kept as two runs in its own storage: [0, kept) holds the lines kept so far, each
// with its break, and [rest, n) the lines not looked at yet. No occurrence lies wholly inside the
// kept run, so the first occurrence of the text either lies in the rest or spans the place where
// the two runs meet. The latter is possible only for a phrase holding an LF, since the kept run
// ends with CR LF; it then starts within the last m - 1 kept bytes, and only that joint is looked
// at again after each removal.
RemovedLines removeMatchingLines(std::string& text, std::string_view phrase,
                                 const std::function<void(std::string_view)>& removed) {
  RemovedLines result;
  const std::size_t m = phrase.size();
  if (m == 0) return result;
  char* base = text.data();
  const std::size_t n = text.size();
  const bool acrossBreaks = phrase.find('\n') != kNone;
  // Made before any byte moves: nothing throws after. The search reads only the rest, which
  // holds the text's own bytes except after a removal at the joint.
  ByteSearch search(std::string_view(base, n), phrase, CaseMode::Sensitive);
  const TwoWay atJoint(acrossBreaks ? phrase : std::string_view());
  std::string joint;
  if (acrossBreaks) joint.reserve(2 * (m - 1));
  std::size_t kept = 0;
  std::size_t rest = 0;
  for (;;) {
    if (acrossBreaks && kept > 0) {
      const std::size_t tail = std::min(kept, m - 1);
      joint.assign(base + kept - tail, tail);
      joint.append(base + rest, std::min(n - rest, m - 1));
      const std::size_t hit = atJoint.find(joint);
      if (hit < tail) {
        const std::size_t at = kept - tail + hit;
        const std::size_t start = crLfLineStart(std::string_view(base, n), 0, at);
        const std::size_t end = lineEndOf(base, start, at, kept);  // the kept run ends with a break
        removed(std::string_view(base + start, end - 2 - start));
        // The kept lines after the removed one go back to the rest, to be looked at again.
        const std::size_t back = kept - end;
        rest -= back;
        std::memmove(base + rest, base + end, back);
        search.forgetPlace();
        kept = start;
        ++result.count;
        result.lastAt = kept;
        continue;
      }
    }
    const std::size_t at = search.next(rest);
    if (at == kNone) break;
    const std::size_t start = crLfLineStart(std::string_view(base, n), rest, at);
    const std::size_t end = lineEndOf(base, start, at, n);
    std::memmove(base + kept, base + rest, start - rest);
    kept += start - rest;
    removed(std::string_view(base + start, (end == kNone ? n : end - 2) - start));
    rest = end == kNone ? n : end;  // a last line without a break leaves the break before it
    ++result.count;
    result.lastAt = kept;
  }
  std::memmove(base + kept, base + rest, n - rest);
  text.resize(kept + n - rest);
  return result;
}

// A phrase without an LF lies within one line, so each line is found by one search, and the
// lines kept land below the bytes still to be searched.
std::size_t keepMatchingLines(std::string& text, std::string_view phrase) {
  text.reserve(text.size() + 2);
  char* base = text.data();
  const std::size_t n = text.size();
  ByteSearch search(std::string_view(base, n), phrase, CaseMode::Sensitive);
  std::size_t kept = 0;
  std::size_t count = 0;
  for (std::size_t from = 0; from < n; ++count) {
    const std::size_t at = search.next(from);
    if (at == kNone) break;
    const std::size_t start = crLfLineStart(std::string_view(base, n), from, at);
    const std::size_t end = lineEndOf(base, start, at, n);
    const std::size_t bytesEnd = end == kNone ? n : end - 2;
    const std::string_view line(base + start, bytesEnd - start);
    if (end == kNone) text.resize(std::max(n, kept + line.size() + 2));  // within the room reserved
    kept = putLineDown(base, kept, line);
    from = end == kNone ? n : end;
  }
  text.resize(kept);
  return count;
}

}  // namespace trelvo2::commands
