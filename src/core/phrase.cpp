#include "core/phrase.h"

#include <string.h>  // memmem

#include <cstring>
#include <utility>

#include "core/sjis.h"

namespace trelvo2 {
namespace {

// Finds occurrences left to right, keeping only those that begin a character and pass the filter.
class PhraseScanner {
 public:
  PhraseScanner(std::string_view text, std::string_view phrase, PhraseFilter accept = {})
      : text_(text), phrase_(phrase), accept_(std::move(accept)), starts_(text) {}

  std::size_t next(std::size_t from) {
    std::size_t at = from;
    while (at + phrase_.size() <= text_.size()) {
      const void* hit =
          memmem(text_.data() + at, text_.size() - at, phrase_.data(), phrase_.size());
      if (!hit) return std::string_view::npos;
      const auto pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
      if (starts_.isCharStart(pos) && (!accept_ || accept_(text_, pos))) return pos;
      at = pos + 1;
    }
    return std::string_view::npos;
  }

 private:
  std::string_view text_;
  std::string_view phrase_;
  PhraseFilter accept_;
  sjis::CharStartTracker starts_;
};

}  // namespace

std::size_t findPhrase(std::string_view text, std::string_view phrase, std::size_t from,
                       CaseMode mode) {
  if (phrase.empty() || from > text.size()) return std::string_view::npos;
  if (mode == CaseMode::Ignore) {
    const std::string upperText = sjis::toUpper(text);
    const std::string upperPhrase = sjis::toUpper(phrase);
    return PhraseScanner(upperText, upperPhrase).next(from);
  }
  return PhraseScanner(text, phrase).next(from);
}

ReplaceResult replaceEvery(std::string_view text, std::string_view phrase,
                           std::string_view replacement, CaseMode mode,
                           const PhraseFilter& accept) {
  ReplaceResult result;
  if (phrase.empty()) {
    result.text.assign(text);
    return result;
  }
  // Upper-casing keeps byte lengths, so offsets found in the upper-cased copy hold in the text.
  std::string upperText, upperPhrase;
  std::string_view haystack = text, needle = phrase;
  if (mode == CaseMode::Ignore) {
    upperText = sjis::toUpper(text);
    upperPhrase = sjis::toUpper(phrase);
    haystack = upperText;
    needle = upperPhrase;
  }
  PhraseScanner scanner(haystack, needle, accept);
  result.text.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t at = scanner.next(0); at != std::string_view::npos;
       at = scanner.next(at + phrase.size())) {
    result.text.append(text.substr(copied, at - copied)).append(replacement);
    result.end = result.text.size();
    copied = at + phrase.size();
    ++result.count;
  }
  result.text.append(text.substr(copied));
  return result;
}

std::size_t deleteEvery(std::string& text, std::string_view phrase) {
  if (phrase.empty()) return 0;
  // Bytes move down only below the occurrence being looked at, while the scanner reads at and
  // above it, so it sees the original bytes.
  char* base = text.data();
  PhraseScanner scanner(text, phrase);
  std::size_t count = 0;
  std::size_t write = 0;
  std::size_t copied = 0;
  for (std::size_t at = scanner.next(0); at != std::string_view::npos; at = scanner.next(copied)) {
    std::memmove(base + write, base + copied, at - copied);
    write += at - copied;
    copied = at + phrase.size();
    ++count;
  }
  std::memmove(base + write, base + copied, text.size() - copied);
  text.resize(write + text.size() - copied);
  return count;
}

}  // namespace trelvo2
