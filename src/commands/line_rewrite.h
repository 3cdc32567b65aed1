// The rewrites the document commands are built on.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/line_list.h"
#include "core/text_buffer.h"

namespace trelvo2::commands {

// Keeps, of each line of bytes (lines end at CR LF; the text must end with one), the part that
// pick(line) returns as a view into the line, or drops the line for std::nullopt; every kept
// part is followed by CR LF. Works in place: a kept part is never longer than its line.
template <typename Pick>
void compactLines(std::string& bytes, Pick&& pick) {
  char* base = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t write = 0;
  for (std::size_t read = 0; read < size;) {
    std::size_t lf = read;
    for (;;) {
      lf = static_cast<std::size_t>(static_cast<char*>(std::memchr(base + lf, '\n', size - lf)) -
                                    base);
      if (lf > read && base[lf - 1] == '\r') break;
      ++lf;
    }
    const std::optional<std::string_view> kept = pick(std::string_view(base + read, lf - 1 - read));
    if (kept) {
      std::memmove(base + write, kept->data(), kept->size());
      write += kept->size();
      base[write++] = '\r';
      base[write++] = '\n';
    }
    read = lf + 1;
  }
  bytes.resize(write);
}

// What an in-place rewrite that ends the last line may add: its CR LF.
constexpr Pos kFinalBreakGrowth = 2;

inline bool endsWithCrLf(std::string_view s) {
  return s.size() >= 2 && s.ends_with("\r\n");
}

// Line-list rewrite for commands that keep a part of every line: pick(line) returns that part as
// a view into the line. One line in gives one line out, each ending with a break.
template <typename Pick>
void keepPartOfEachLine(TextBuffer& doc, Pick&& pick) {
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [&](std::string& bytes) {
        if (!bytes.empty() && !endsWithCrLf(bytes)) bytes.append("\r\n");
        compactLines(bytes, [&](std::string_view line) { return std::optional(pick(line)); });
      },
      kFinalBreakGrowth);
}

// Rewrites the document as its lines that keep(line) accepts, each followed by CR LF, written
// back as kind says. The lines are the buffer's own: only CR LF ends one, and a lone CR, a lone
// LF or a NUL is a byte of its line, so the command sees what Lines[i] gives and drops no byte
// it keeps. The kept lines move down in place.
template <typename Keep>
void keepSplitLines(TextBuffer& doc, TextBuffer::Rewrite kind, Keep&& keep) {
  doc.RewriteInPlace(
      kind,
      [&](std::string& bytes) {
        if (!bytes.empty() && !endsWithCrLf(bytes)) bytes.append("\r\n");
        compactLines(bytes, [&](std::string_view line) {
          return keep(line) ? std::optional(line) : std::nullopt;
        });
      },
      kFinalBreakGrowth);
}

}  // namespace trelvo2::commands
