#include "commands/deletion/blank_deletion.h"

#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "commands/frame/line_rewrite.h"
#include "core/byte_classes.h"
#include "core/sjis.h"

namespace trelvo2::commands {
namespace {

constexpr unsigned char kBlank = 0x20;
constexpr std::string_view kWideBlank = "\x81\x40";

// Drops every byte equal to c, moving the others down in place. Blanks stand every few dozen
// bytes, too close for a search and a copy per run: sixteen bytes without c move at once, and
// the others byte by byte without a branch.
void removeByte(std::string& s, char c) {
  char* base = s.data();
  const std::size_t size = s.size();
  std::size_t write = 0;
  std::size_t read = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  for (; read + 16 <= size; read += 16) {
    // Loaded before anything is stored: what is written lies at or below what was read.
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + read));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)) == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(base + write), block);
      write += 16;
      continue;
    }
    for (std::size_t k = read; k < read + 16; ++k) {
      base[write] = base[k];
      write += base[k] != c;
    }
  }
#endif
  for (; read < size; ++read) {
    base[write] = base[read];
    write += base[read] != c;
  }
  s.resize(write);
}

// Drops every CR LF pair in place; lone CR and LF stay.
void removeCrLf(std::string& s) {
  char* base = s.data();
  const std::size_t size = s.size();
  std::size_t write = 0;
  std::size_t read = 0;
  for (std::size_t lf = read; lf < size; ++lf) {
    const void* hit = std::memchr(base + lf, '\n', size - lf);
    if (!hit) break;
    lf = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    if (lf > read && base[lf - 1] == '\r') {
      std::memmove(base + write, base + read, lf - 1 - read);
      write += lf - 1 - read;
      read = lf + 1;
    }
  }
  std::memmove(base + write, base + read, size - read);
  s.resize(write + size - read);
}

// The length a line keeps after its trailing blanks go: while its last character is a 1-byte or
// 2-byte blank, drop a final 2-byte blank, then every final byte of 0x20 or less. A final TAB
// therefore stops the trim before it starts.
std::size_t trimmedEndLength(std::string_view line) {
  if (line.empty()) return 0;
  const auto last = static_cast<unsigned char>(line.back());
  if (last != kBlank && last != 0x40) return line.size();
  // A byte that cannot lead ends the character that holds it, so character starts are known
  // right after the last such byte before the trailing run of blank-like bytes.
  std::size_t run = line.size();
  while (run > 0) {
    const auto b = static_cast<unsigned char>(line[run - 1]);
    if (b > kBlank && b != 0x81 && b != 0x40) break;
    --run;
  }
  std::size_t sync = run;
  while (sync > 0 && sjis::isLeadByte(static_cast<unsigned char>(line[sync - 1]))) --sync;
  // Start of the trailing run of characters that are all 2-byte blanks or bytes up to 0x20.
  std::size_t tail = line.size();
  for (std::size_t i = sync; i < line.size();) {
    const std::size_t len = sjis::charLength(line, i);
    const bool blankLike =
        len == 2 ? sjis::isWideBlankAt(line, i) : static_cast<unsigned char>(line[i]) <= kBlank;
    if (!blankLike) {
      tail = line.size();
    } else if (tail == line.size()) {
      tail = i;
    }
    i += len;
  }
  // Inside the tail a 0x40 byte can only be the second byte of a 2-byte blank.
  std::size_t end = line.size();
  for (;;) {
    if (end <= tail) break;
    const auto b = static_cast<unsigned char>(line[end - 1]);
    if (b == 0x40) {
      end -= 2;
    } else if (b != kBlank) {
      break;
    }
    while (end > tail && static_cast<unsigned char>(line[end - 1]) <= kBlank) --end;
  }
  return end;
}

std::string_view trimStart(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) == kBlank) ++i;
  while (sjis::isWideBlankAt(line, i)) i += 2;
  return line.substr(i);
}

std::string_view trimLeadingTabs(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == '\t') ++i;
  return line.substr(i);
}

}  // namespace

void deleteEmptyLines(TextBuffer& doc) {
  if (doc.GetTextLen() == 0) return;
  keepSplitLines(doc, TextBuffer::Rewrite::Rebuild,
                 [](std::string_view line) { return !line.empty(); });
}

void trimLineStarts(TextBuffer& doc) {
  if (doc.GetTextLen() == 0) return;
  keepPartOfEachLine(doc, trimStart);
}

void trimLineEnds(TextBuffer& doc) {
  if (doc.GetTextLen() == 0) return;  // a text with no line is empty
  keepPartOfEachLine(doc,
                     [](std::string_view line) { return line.substr(0, trimmedEndLength(line)); });
}

void deleteAllBlanks(TextBuffer& doc) {
  if (doc.GetTextLen() == 0) return;
  doc.RewriteInPlace(TextBuffer::Rewrite::WholeText,
                     [](std::string& bytes) { removeByte(bytes, ' '); });
}

void deleteAllWideBlanks(TextBuffer& doc) {
  if (doc.GetTextLen() == 0) return;
  doc.RewriteInPlace(TextBuffer::Rewrite::WholeText, [](std::string& bytes) {
    // Bytes move down only below the occurrence being looked at, while the character-start
    // check reads at and above it, so the search sees the original bytes.
    const std::string_view text = bytes;
    char* base = bytes.data();
    sjis::CharStartTracker starts(text);
    // Its lead byte begins most punctuation: the pair is screened for, not the byte.
    ByteClasses lead;
    ByteClasses trail;
    lead.add(static_cast<unsigned char>(kWideBlank[0]));
    trail.add(static_cast<unsigned char>(kWideBlank[1]));
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto next = [&](std::size_t from) {
      if (from + 1 >= text.size()) return std::string_view::npos;
      const std::size_t at = ByteClasses::screenPairs(lead, trail, p, from, text.size());
      return at + 1 < text.size() && text.substr(at, 2) == kWideBlank ? at : std::string_view::npos;
    };
    std::size_t write = 0;
    std::size_t copied = 0;
    for (std::size_t at = next(0); at != std::string_view::npos; at = next(at)) {
      if (starts.isCharStart(at)) {
        std::memmove(base + write, base + copied, at - copied);
        write += at - copied;
        copied = at + kWideBlank.size();
        at = copied;
      } else {
        ++at;
      }
    }
    std::memmove(base + write, base + copied, text.size() - copied);
    bytes.resize(write + text.size() - copied);
  });
}

void deleteAllTabs(TextBuffer& doc) {
  // A TAB is never part of a line break, so dropping every TAB from the text and ending the last
  // line gives the same lines as rewriting each line, in one pass.
  doc.RewriteInPlace(
      TextBuffer::Rewrite::LineList,
      [](std::string& bytes) {
        if (!bytes.empty() && !endsWithCrLf(bytes)) bytes.append("\r\n");
        removeByte(bytes, '\t');
      },
      kFinalBreakGrowth);
}

void deleteLeadingTabs(TextBuffer& doc) {
  keepPartOfEachLine(doc, trimLeadingTabs);
}

void deleteLineBreaks(TextBuffer& doc) {
  const TextLines::UpdateBracket bracket(doc.Lines());
  if (doc.SelLength() > 0) {
    std::string selected = doc.SelText();
    removeCrLf(selected);
    doc.SetSelText(selected);
  } else {
    doc.RewriteInPlace(TextBuffer::Rewrite::WholeText, removeCrLf);
  }
}

}  // namespace trelvo2::commands
