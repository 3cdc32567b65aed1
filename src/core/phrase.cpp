#include "core/phrase.h"

#include <algorithm>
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
  for (std::size_t at = scanner.next(from); at != std::string_view::npos;) {
    // The next occurrence is found before this one is written, so the scan reads only bytes
    // not yet rewritten: the writes end before at + phrase.size().
    const std::size_t following = scanner.next(at + phrase.size());
    if (write != copied) std::memmove(base + write, base + copied, at - copied);
    write += at - copied;
    if (!replacement.empty()) std::memcpy(base + write, replacement.data(), replacement.size());
    write += replacement.size();
    copied = at + phrase.size();
    ++result.count;
    result.end = write;
    at = following;
  }
  if (write != copied) std::memmove(base + write, base + copied, size - copied);
  text.resize(write + size - copied);
  return result;
}

namespace {

constexpr std::size_t kRoomWithoutCounting = std::size_t{64} << 20;

}  // namespace

std::string replacedCopy(std::string_view text, std::string_view phrase,
                         std::string_view replacement, ReplaceCount& result, CaseMode mode,
                         const PhraseFilter& accept) {
  result = {};
  // Room for the most occurrences the text can hold, when that is not much more than the text
  // (room never written costs address space only); otherwise the occurrences are counted first.
  const std::size_t grow =
      replacement.size() > phrase.size() ? replacement.size() - phrase.size() : 0;
  const std::size_t most = text.size() / std::max<std::size_t>(phrase.size(), 1);
  const std::size_t count = most * grow <= text.size() + kRoomWithoutCounting
                                ? most
                                : countPhrases(text, phrase, mode, accept);
  std::string out;
  out.reserve(text.size() + count * grow);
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
