// Phrase match and replace-every-occurrence: occurrences count only where a Shift_JIS character
// begins, are taken left to right and never overlap; an empty phrase finds nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_search.h"

namespace trelvo2 {

// Whether an occurrence at a character start is taken: it gets the search, whose bytes are the
// text searched (upper-cased when case is ignored), and the occurrence's offset. An empty
// filter takes every occurrence.
using PhraseFilter = std::function<bool(ByteSearch& searched, std::size_t at)>;

// Byte offset of the first occurrence at or after `from` (a character start), or npos.
std::size_t findPhrase(std::string_view text, std::string_view phrase, std::size_t from = 0,
                       CaseMode mode = CaseMode::Sensitive, const PhraseFilter& accept = {});

// How many occurrences there are.
std::size_t countPhrases(std::string_view text, std::string_view phrase,
                         CaseMode mode = CaseMode::Sensitive, const PhraseFilter& accept = {});

struct ReplaceCount {
  std::size_t count = 0;
  std::size_t end = 0;  // in the new text, right after the last replacement
};

// Every occurrence replaced by `replacement`, which is inserted unchanged whatever the case mode
// and must be no longer than the phrase: the text is rewritten in its own storage. The search
// starts at `from`, a character start at or before the first occurrence. Neither the phrase nor
// the replacement may point into text.
ReplaceCount replaceInPlace(std::string& text, std::string_view phrase,
                            std::string_view replacement, CaseMode mode = CaseMode::Sensitive,
                            const PhraseFilter& accept = {}, std::size_t from = 0);

// Offsets of the occurrences at or after `from` (a character start), left to right; nullopt when
// there are more than `most`, which bounds the memory the list takes.
std::optional<std::vector<std::size_t>> findEveryPhrase(std::string_view text,
                                                        std::string_view phrase, CaseMode mode,
                                                        const PhraseFilter& accept,
                                                        std::size_t from, std::size_t most);

// The occurrences at `at` (offsets of phraseSize-byte occurrences, as findEveryPhrase gives them)
// replaced by a longer replacement. The text grows in its own storage, written from the back,
// when its capacity holds the result; otherwise it is built once at its final size. The
// replacement must not point into text.
ReplaceCount replaceAt(std::string& text, const std::vector<std::size_t>& at,
                       std::size_t phraseSize, std::string_view replacement);

// The text with every occurrence replaced, for any replacement: made once at its final size,
// after a pass that counts the occurrences.
std::string replacedCopy(std::string_view text, std::string_view phrase,
                         std::string_view replacement, ReplaceCount& result,
                         CaseMode mode = CaseMode::Sensitive, const PhraseFilter& accept = {});

// Every occurrence deleted from text in place, case-sensitively; returns how many went. The
// phrase must not point into text.
std::size_t deleteEvery(std::string& text, std::string_view phrase);

}  // namespace trelvo2
