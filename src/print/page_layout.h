// Lays the editor's view text out into printed lines and pages. Each view unit is one whole
// character of the document, so a line never ends inside a double-byte character.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace trelvo2::print {

// Device pixels of the font the text is printed in.
struct TextMetrics {
  std::function<double(char16_t)> advance;
  std::vector<double> tabStops;  // ascending, from the line's left edge
  double tabDistance = 0;        // between the stops after the last one
  double lineHeight = 0;
};

// View units of one printed line, its break not included.
struct PrintedLine {
  std::size_t start = 0;
  std::size_t length = 0;
  friend bool operator==(const PrintedLine&, const PrintedLine&) = default;
};

using PrintedPage = std::vector<PrintedLine>;

// Where a TAB at x moves the pen.
double nextTabStop(double x, const TextMetrics& metrics);

// Lines ('\n' breaks, a final break ending the last line) are wrapped at width: after blanks,
// and between characters unless both are printable ASCII of one word; blanks that do not fit
// hang past the edge; a word wider than a line is cut where it reaches the edge; each line takes
// at least one character. Every page holds as many lines as fit into height, at least one; an
// empty text gives one empty page.
std::vector<PrintedPage> layoutPages(std::u16string_view text, const TextMetrics& metrics,
                                     double width, double height);

}  // namespace trelvo2::print
