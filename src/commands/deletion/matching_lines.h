// Removing the lines that hold a phrase, as repeated "find the first occurrence from the start
// of the text and delete its whole line" passes would, in one pass over the text.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace trelvo2::commands {

struct RemovedLines {
  std::size_t count = 0;
  std::size_t lastAt = 0;  // where the last removed line stood in the result; 0 when none went
};

// Lines end at CR LF only. The phrase matches bytes anywhere, a trail byte or a line break
// included; an empty phrase matches nothing. A removed line takes its break with it, except the
// last line without one, whose break before it stays. removed(line) gets each removed line
// without its break, in the order the passes remove them; it must not throw.
RemovedLines removeMatchingLines(std::string& text, std::string_view phrase,
                                 const std::function<void(std::string_view)>& removed);

// Keeps only the lines that hold a phrase with no LF, in their order, each followed by CR LF,
// in the text's own storage: it grows by at most the break a last line lacks. Lines end at CR LF
// only; an empty phrase matches nothing. Returns how many lines were kept. Nothing throws once a
// byte has moved.
std::size_t keepMatchingLines(std::string& text, std::string_view phrase);

}  // namespace trelvo2::commands
