// Phrase match and replace-every-occurrence: occurrences count only where a Shift_JIS character
// begins, are taken left to right and never overlap; an empty phrase finds nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace trelvo2 {

enum class CaseMode { Sensitive, Ignore };

// Byte offset of the first occurrence at or after `from` (a character start), or npos.
std::size_t findPhrase(std::string_view text, std::string_view phrase, std::size_t from = 0,
                       CaseMode mode = CaseMode::Sensitive);

struct ReplaceResult {
  std::string text;
  std::size_t count = 0;
  std::size_t end = 0;  // in the new text, right after the last replacement
};

// Whether an occurrence at a character start is taken: it gets the text searched (upper-cased
// when case is ignored) and the occurrence's offset. An empty filter takes every occurrence.
using PhraseFilter = std::function<bool(std::string_view searched, std::size_t at)>;

// Every occurrence replaced by `replacement`, which is inserted unchanged whatever the case mode.
ReplaceResult replaceEvery(std::string_view text, std::string_view phrase,
                           std::string_view replacement, CaseMode mode = CaseMode::Sensitive,
                           const PhraseFilter& accept = {});

// Every occurrence deleted from text in place, case-sensitively; returns how many went. The
// phrase must not point into text.
std::size_t deleteEvery(std::string& text, std::string_view phrase);

}  // namespace trelvo2
