/*
 * Finds, counts and replaces a phrase's occurrences through one scanner over a ByteSearch, which
 * keeps only hits at a character start that the filter takes; callers resume each scan after the
 * occurrence just taken, so occurrences never overlap. replaceInPlace compacts the text forward in
 * its own storage, replaceAt grows it at offsets that findEveryPhrase collected, and replacedCopy
 * counts first and then builds a copy of the final size.
 */
#include "core/phrase.h"

#include <cstring>

namespace trelvo2 {
namespace {

// Finds occurrences left to right, keeping only those that begin a character and pass the
// filter. Once an occurrence is found no byte below it is read again, so the caller may rewrite
// the text up to there.
class PhraseScanner {
 public:
  PhraseScanner(std::string_view text, std::string_view phrase, CaseMode mode,
                const PhraseFilter& accept)
      : search_(text, phrase, mode), accept_(accept) {}

  // Tries each hit from `from` on, moving one byte past a hit that starts inside a character or
  // that the filter turns down; readFrom is told of the hit taken before it is returned.
  std::size_t next(std::size_t from) {
    for (std::size_t at = search_.next(from); at != std::string_view::npos;
         at = search_.next(at + 1)) {
      if (search_.isCharStart(at) && (!accept_ || accept_(search_, at))) {
        search_.readFrom(at);
        return at;
      }
    }
    return std::string_view::npos;
  }

 private:
  ByteSearch search_;
  // A reference to the caller's filter, which outlives each scanner here, since every scanner
  // lives within one call.
  const PhraseFilter& accept_;
};

}  // namespace

std::size_t findPhrase(std::string_view text, std::string_view phrase, std::size_t from,
                       CaseMode mode, const PhraseFilter& accept) {
  if (from > text.size()) return std::string_view::npos;
  return PhraseScanner(text, phrase, mode, accept).next(from);
}

std::size_t countPhrases(std::string_view text, std::string_view phrase, CaseMode mode,
                         const PhraseFilter& accept) {
  PhraseScanner scanner(text, phrase, mode, accept);
  std::size_t count = 0;
  // Each scan resumes after the occurrence just counted, so "aa" in "aaaa" is found at 0 and 2,
  // giving a count of 2.
  for (std::size_t at = scanner.next(0); at != std::string_view::npos;
       at = scanner.next(at + phrase.size())) {
    ++count;
  }
  return count;
}

ReplaceCount replaceInPlace(std::string& text, std::string_view phrase,
                            std::string_view replacement, CaseMode mode, const PhraseFilter& accept,
                            std::size_t from) {
  ReplaceCount result;
  char* base = text.data();
  const std::size_t size = text.size();
  PhraseScanner scanner(text, phrase, mode, accept);
  std::size_t write = 0;
  std::size_t copied = 0;
  // write is where the rewritten text ends and copied is where the source not yet rewritten
  // resumes; write never passes copied, because each replacement is no longer than the phrase.
  for (std::size_t at = scanner.next(from); at != std::string_view::npos;) {
    // The next occurrence is found before this one is written, so the scan reads only bytes
    // not yet rewritten: the writes end before at + phrase.size().
    const std::size_t following = scanner.next(at + phrase.size());
    // Replacing "AB" by "C" in "xABxAB": the first occurrence moves nothing, the second moves the
    // "x" at 3 down to 2, giving "xCxC" with end 4.
    if (write != copied) std::memmove(base + write, base + copied, at - copied);
    write += at - copied;
    // memcpy must not get the null pointer that an empty view may hold, even for zero bytes.
    if (!replacement.empty()) std::memcpy(base + write, replacement.data(), replacement.size());
    write += replacement.size();
    copied = at + phrase.size();
    ++result.count;
    result.end = write;
    at = following;
  }
  if (write != copied) std::memmove(base + write, base + copied, size - copied);
  // The rewritten part plus the tail after the last occurrence.
  text.resize(write + size - copied);
  return result;
}

std::optional<std::vector<std::size_t>> findEveryPhrase(std::string_view text,
                                                        std::string_view phrase, CaseMode mode,
                                                        const PhraseFilter& accept,
                                                        std::size_t from, std::size_t most) {
  std::vector<std::size_t> found;
  PhraseScanner scanner(text, phrase, mode, accept);
  for (std::size_t at = scanner.next(from); at != std::string_view::npos;
       at = scanner.next(at + phrase.size())) {
    // Checked before each push, so up to `most` offsets are kept and the one after them gives
    // nullopt; with most 0, any occurrence does.
    if (found.size() == most) return std::nullopt;
    found.push_back(at);
  }
  return found;
}

ReplaceCount replaceAt(std::string& text, const std::vector<std::size_t>& at,
                       std::size_t phraseSize, std::string_view replacement) {
  ReplaceCount result{at.size(), 0};
  if (at.empty()) return result;
  const std::size_t size = text.size();
  // Unsigned, relying on a replacement no shorter than the phrase. For phrase 2, replacement 5 and
  // offsets {1, 6} in 10 bytes: grow is 3, the size becomes 16, and the last replacement ends at 6
  // + 3 + 5 = 14.
  const std::size_t grow = replacement.size() - phraseSize;
  const std::size_t newSize = size + at.size() * grow;
  result.end = at.back() + (at.size() - 1) * grow + replacement.size();
  // Growing past the capacity would reallocate and copy every byte before the back-to-front pass
  // moved them again; a fresh string copies each byte once.
  if (newSize > text.capacity()) {
    std::string out;
    out.reserve(newSize);
    std::size_t copied = 0;
    for (const std::size_t p : at) {
      out.append(text, copied, p - copied).append(replacement);
      copied = p + phraseSize;
    }
    out.append(text, copied);
    text = std::move(out);
    return result;
  }
  text.resize(newSize);
  // Each piece moves up, so the text is written from its end: no byte is overwritten before it
  // has been moved.
  char* base = text.data();
  std::size_t write = newSize;
  std::size_t end = size;
  for (auto p = at.rbegin(); p != at.rend(); ++p) {
    const std::size_t tail = *p + phraseSize;
    write -= end - tail;
    std::memmove(base + write, base + tail, end - tail);
    write -= replacement.size();
    std::memcpy(base + write, replacement.data(), replacement.size());
    end = *p;
  }
  return result;
}

std::string replacedCopy(std::string_view text, std::string_view phrase,
                         std::string_view replacement, ReplaceCount& result, CaseMode mode,
                         const PhraseFilter& accept) {
  result = {};
  const std::size_t count = countPhrases(text, phrase, mode, accept);
  std::string out;
  // This cannot wrap: occurrences never overlap, so count * phrase.size() is at most text.size().
  out.reserve(text.size() - count * phrase.size() + count * replacement.size());
  PhraseScanner scanner(text, phrase, mode, accept);
  std::size_t copied = 0;
  for (std::size_t at = scanner.next(0); at != std::string_view::npos;
       at = scanner.next(at + phrase.size())) {
    out.append(text.substr(copied, at - copied)).append(replacement);
    result.end = out.size();
    copied = at + phrase.size();
    ++result.count;
  }
  out.append(text.substr(copied));
  return out;
}

std::size_t deleteEvery(std::string& text, std::string_view phrase) {
  return replaceInPlace(text, phrase, {}).count;
}

}  // namespace trelvo2
