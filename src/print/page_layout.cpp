#include "print/page_layout.h"

#include <algorithm>
#include <cmath>

namespace trelvo2::print {
namespace {

bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

// Printable ASCII other than the blank: letters, digits and signs of one word stay together.
bool isWordUnit(char16_t c) {
  return c > u' ' && c < 0x7F;
}

bool breakAllowed(char16_t before, char16_t after) {
  return !(isWordUnit(before) && isWordUnit(after));
}

// Wraps text[start, end) (one line between breaks) and appends the printed lines.
void wrapLine(std::u16string_view text, std::size_t start, std::size_t end,
              const TextMetrics& metrics, double width, std::vector<PrintedLine>& out) {
  std::size_t pos = start;
  for (;;) {
    double x = 0;
    std::size_t i = pos;
    std::size_t lastBreak = pos;  // where the next line may start; pos means nowhere yet
    while (i < end) {
      const char16_t c = text[i];
      if (isBlank(c)) {
        x = c == u'\t' ? nextTabStop(x, metrics) : x + metrics.advance(c);
        lastBreak = ++i;
        continue;
      }
      if (i > pos && breakAllowed(text[i - 1], c)) lastBreak = i;
      const double next = x + metrics.advance(c);
      if (next > width && i > pos) break;
      x = next;
      ++i;
    }
    if (i == end) {
      out.push_back({pos, end - pos});
      return;
    }
    const std::size_t cut = lastBreak > pos ? lastBreak : i;
    out.push_back({pos, cut - pos});
    pos = cut;
  }
}

}  // namespace

double nextTabStop(double x, const TextMetrics& metrics) {
  const auto stop = std::upper_bound(metrics.tabStops.begin(), metrics.tabStops.end(), x);
  if (stop != metrics.tabStops.end()) return *stop;
  if (metrics.tabDistance <= 0) return x;
  const double from = metrics.tabStops.empty() ? 0 : metrics.tabStops.back();
  return from + (std::floor((x - from) / metrics.tabDistance) + 1) * metrics.tabDistance;
}

std::vector<PrintedPage> layoutPages(std::u16string_view text, const TextMetrics& metrics,
                                     double width, double height) {
  std::vector<PrintedLine> lines;
  std::size_t start = 0;
  do {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    wrapLine(text, start, end, metrics, width, lines);
    start = end + 1;
  } while (start < text.size());

  // At least one line a page, also for a count that is no number; an infinite one holds them all.
  const double fitting = metrics.lineHeight > 0 ? std::floor(height / metrics.lineHeight) : 1;
  const std::size_t perPage = !(fitting >= 1) ? 1
                              : fitting >= static_cast<double>(lines.size())
                                  ? std::max<std::size_t>(lines.size(), 1)
                                  : static_cast<std::size_t>(fitting);
  std::vector<PrintedPage> pages;
  for (std::size_t first = 0; first < lines.size(); first += perPage) {
    const std::size_t last = std::min(lines.size(), first + perPage);
    pages.emplace_back(lines.begin() + first, lines.begin() + last);
  }
  return pages;
}

}  // namespace trelvo2::print
