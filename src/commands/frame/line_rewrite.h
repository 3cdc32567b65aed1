// The rewrites the document commands are built on.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "commands/frame/doc_lines.h"
#include "core/line_list.h"
#include "core/text_buffer.h"

namespace trelvo2::commands {

// Puts line, which lies at `at` or after it in the storage base points into, at `at` followed by
// CR LF; returns where the next line goes.
inline std::size_t putLineDown(char* base, std::size_t at, std::string_view line) {
  std::memmove(base + at, line.data(), line.size());
  at += line.size();
  base[at++] = '\r';
  base[at++] = '\n';
  return at;
}

// Keeps, of each line of bytes (lines end at CR LF; the text must end with one), the part that
// pick(line) returns as a view into the line, or drops the line for std::nullopt; every kept
// part is followed by CR LF. Works in place: a kept part is never longer than its line. Lines
// kept whole, one after another, move down together in one copy, and not at all before the
// first change.
template <typename Pick>
void compactLines(std::string& bytes, Pick&& pick) {
  char* base = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t write = 0;
  std::size_t whole = 0;  // lines kept whole from here to read wait to move down to write
  const auto moveWhole = [&](std::size_t end) {
    if (write != whole) std::memmove(base + write, base + whole, end - whole);
    write += end - whole;
  };
  std::size_t read = 0;
  while (read < size) {
    std::size_t lf = read;
    for (;;) {
      lf = static_cast<std::size_t>(static_cast<char*>(std::memchr(base + lf, '\n', size - lf)) -
                                    base);
      if (lf > read && base[lf - 1] == '\r') break;
      ++lf;
    }
    const std::string_view line(base + read, lf - 1 - read);
    const std::optional<std::string_view> kept = pick(line);
    if (!kept || kept->size() != line.size()) {
      moveWhole(read);
      if (kept) write = putLineDown(base, write, *kept);
      whole = lf + 1;
    }
    read = lf + 1;
  }
  moveWhole(size);
  bytes.resize(write);
}

// What an in-place rewrite that ends the last line may add: its CR LF.
constexpr Pos kFinalBreakGrowth = 2;

inline bool endsWithCrLf(std::string_view s) {
  return s.size() >= 2 && s.ends_with("\r\n");
}

// Puts a text together from its end towards its start, in the storage its source lies in. Every
// byte put lands at or after the source bytes not yet read, as long as each line's new form is
// put in the reverse of its reading order; source bytes are then put straight from where they lie.
class BackWriter {
 public:
  BackWriter(char* base, std::size_t end) : base_(base), at_(end) {}
  void put(std::string_view bytes) {
    if (bytes.empty()) return;  // an empty view may point nowhere
    at_ -= bytes.size();
    std::memmove(base_ + at_, bytes.data(), bytes.size());
  }
  void putBreak() { put(std::string_view("\r\n", 2)); }

 private:
  char* base_;
  std::size_t at_;
};

// Line-list rewrite for commands that lengthen lines, in the text's own storage: the text grows
// by exactly `growth` bytes (counted beforehand, a final break the last line lacks included),
// and emit(line, out) puts each line's new form, break included, last line first.
template <typename Emit>
void growLinesFromBack(TextBuffer& doc, Pos growth, Emit&& emit) {
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [&](std::string& bytes) {
        const std::size_t size = bytes.size();
        bytes.resize(size + static_cast<std::size_t>(growth));  // may fail: nothing changed yet
        BackWriter out(bytes.data(), bytes.size());
        forEachLineBackward(std::string_view(bytes.data(), size),
                            [&](std::string_view line) { emit(line, out); });
      },
      growth);
}

// What growLinesFromBack adds for the break of a last line that has none.
inline Pos finalBreakGrowth(std::string_view text) {
  return text.empty() || endsWithCrLf(text) ? 0 : kFinalBreakGrowth;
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
