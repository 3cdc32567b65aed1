// The temporary line list of a command, and the line split and join every command shares.
#pragma once

#include <cstddef>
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
  // Appends one line that write(joined) puts in place, saving a copy of a rebuilt line.
  template <typename F>
  void addWith(F&& write) {
    write(joined_);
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
  while (p < end) {
    const char* q = p;
    while (q < end && *q != '\r' && *q != '\n' && *q != '\0') ++q;
    f(std::string_view(p, static_cast<std::size_t>(q - p)));
    if (q == end || *q == '\0') return;
    if (*q == '\r' && q + 1 < end && q[1] == '\n') ++q;
    p = q + 1;
  }
}

std::vector<std::string> splitLines(std::string_view text);
std::string joinLines(const std::vector<std::string>& lines);

}  // namespace trelvo2
