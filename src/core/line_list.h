// The temporary line list of a command, and the line split and join every command shares.
#pragma once

#include <string.h>  // memrchr

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace trelvo2 {

// Lines kept as their join: each line followed by CR LF, so handing the list to the buffer is
// one copy-free move instead of one insertion per line.
class LineList {
 public:
  void add(std::string_view line) {
    joined_.append(line);
    joined_.append("\r\n", 2);
    ++count_;
  }
  void reserve(std::size_t bytes) { joined_.reserve(bytes); }
  std::size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  const std::string& joined() const { return joined_; }
  std::string takeJoined() {
    count_ = 0;
    return std::move(joined_);
  }

 private:
  std::string joined_;
  std::size_t count_ = 0;
};

// Calls f(line) for each line of text: a line ends at CR LF, a lone CR or a lone LF; a break at
// the very end adds no empty line; the first NUL byte ends the text.
template <typename F>
void forEachSplitLine(std::string_view text, F&& f) {
  const char* p = text.data();
  const char* end = p + text.size();
  if (const void* nul = std::memchr(p, '\0', text.size())) end = static_cast<const char*>(nul);
  // The next LF is kept between lines, so lone CRs never make the search start over.
  const char* lf = p;
  while (p < end) {
    if (lf < p) lf = p;
    if (lf < end && *lf != '\n') {
      lf = static_cast<const char*>(std::memchr(lf, '\n', static_cast<std::size_t>(end - lf)));
      if (!lf) lf = end;
    }
    const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(lf - p));
    const char* stop = cr ? static_cast<const char*>(cr) : lf;
    f(std::string_view(p, static_cast<std::size_t>(stop - p)));
    if (stop == end) return;
    p = stop + ((*stop == '\r' && stop + 1 < end && stop[1] == '\n') ? 2 : 1);
  }
}

// Where the bytes of the line that starts at start end, lines ending at CR LF only: at its CR,
// or at the text's end for a last line without a break.
inline std::size_t crLfLineEnd(std::string_view text, std::size_t start) {
  const char* base = text.data();
  const std::size_t n = text.size();
  for (std::size_t from = start; from < n;) {
    const void* lf = std::memchr(base + from, '\n', n - from);
    if (!lf) break;
    const auto x = static_cast<std::size_t>(static_cast<const char*>(lf) - base);
    if (x > start && base[x - 1] == '\r') return x - 1;
    from = x + 1;
  }
  return n;
}

// Where the line that holds byte at starts, looking back no further than floor (a line start),
// lines ending at CR LF only: a place inside a CR LF belongs to the line the break ends.
inline std::size_t crLfLineStart(std::string_view text, std::size_t floor, std::size_t at) {
  const char* base = text.data();
  for (std::size_t end = at; end > floor;) {
    const void* lf = memrchr(base + floor, '\n', end - floor);
    if (!lf) break;
    const auto x = static_cast<std::size_t>(static_cast<const char*>(lf) - base);
    if (x > floor && base[x - 1] == '\r') return x + 1;
    end = x;
  }
  return floor;
}

// True when every CR and every LF of text stands in a CR LF pair.
bool hasOnlyCrLfBreaks(std::string_view text);

std::vector<std::string> splitLines(std::string_view text);
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace trelvo2
