// Classification of a byte text by the Japanese character code it is written in.
#pragma once

#include <cstddef>
#include <string_view>

namespace trelvo2 {

// Fixed values: they are shown and compared as numbers.
enum CharCodeKind : int {
  CodeUnknown = 0,
  CodeBinary = 1,
  CodeJis83 = 2,
  CodeJis78 = 3,
  CodeEuc = 4,
  CodeSjis = 5,
  CodeEucOrSjis = 6,
};

// How far the quick look for binary bytes goes (1-based positions).
inline constexpr std::size_t BinaryScanLimit = 512;

// Follows the bytes from the start until one byte or pair decides the code; a text that never
// decides keeps the weaker kind reached. Never reads past the end of text.
CharCodeKind DetectCharCode(std::string_view text);

// The kind as the status bar shows it (UTF-8); empty for CodeUnknown and unknown values.
std::string_view charCodeKindText(CharCodeKind kind);

}  // namespace trelvo2
