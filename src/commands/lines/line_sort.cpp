#include "commands/lines/line_sort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "commands/frame/doc_lines.h"
#include "core/collation.h"
#include "core/cp932.h"
#include "core/error.h"

namespace trelvo2::commands {
namespace {

// Most lines differ within the first bytes of their keys: those are kept beside each line, and
// whole keys are made only for the lines whose first bytes tie.
constexpr std::size_t kPrefixBytes = 11;
constexpr std::size_t kLinesForASecondThread = 10000;

// Sixteen bytes a line, so that many short lines cost little beside their text: the text holds
// less than 4 GiB, and a line's length is found again from its start when it is needed.
struct SortLine {
  std::uint32_t offset;  // in the text: also the document order of equal lines
  std::uint8_t prefixLength : 7;
  std::uint8_t wholeKey : 1;  // the prefix is the whole key
  std::array<std::uint8_t, kPrefixBytes> prefix;
};
static_assert(sizeof(SortLine) == 16);
static_assert(kMaxTextBytes <= UINT32_MAX);

// The line that starts at offset: up to the first CR LF after it, or the end of the text.
std::string_view lineAt(std::string_view text, std::uint32_t offset) {
  const char* base = text.data();
  for (std::size_t from = offset; from < text.size();) {
    const void* hit = std::memchr(base + from, '\n', text.size() - from);
    if (!hit) break;
    const auto lf = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    if (lf > offset && base[lf - 1] == '\r') return text.substr(offset, lf - 1 - offset);
    from = lf + 1;
  }
  return text.substr(offset);
}

int comparePrefixes(const SortLine& a, const SortLine& b) {
  const int c =
      std::memcmp(a.prefix.data(), b.prefix.data(), std::min(a.prefixLength, b.prefixLength));
  if (c != 0) return c;
  return int{a.prefixLength} - int{b.prefixLength};
}

// Keys of the lines [first, last), whose offset and length are set.
void makePrefixes(const std::string& text, const Collation& collation, SortLine* first,
                  SortLine* last) {
  std::u16string units;
  for (SortLine* line = first; line != last; ++line) {
    cp932::decodeInto(lineAt(text, line->offset), units);
    const std::size_t length = collation.keyPrefix(units, line->prefix);
    line->prefixLength = static_cast<std::uint8_t>(length) & 0x7F;
    line->wholeKey = length < kPrefixBytes;
  }
}

std::vector<SortLine> readLines(const std::string& text, const Collation& collation) {
  std::vector<SortLine> lines;
  lines.reserve(lineCount(text));
  forEachLine(text, [&](std::string_view line) {
    lines.emplace_back().offset = static_cast<std::uint32_t>(line.data() - text.data());
  });
  // Making the keys is most of the work; a second core, where there is one, takes half of it.
  SortLine* const begin = lines.data();
  SortLine* const end = begin + lines.size();
  if (lines.size() < kLinesForASecondThread || std::thread::hardware_concurrency() < 2) {
    makePrefixes(text, collation, begin, end);
    return lines;
  }
  SortLine* const middle = begin + lines.size() / 2;
  std::exception_ptr failure;
  std::thread helper([&] {
    try {
      makePrefixes(text, collation, middle, end);
    } catch (...) {
      failure = std::current_exception();
    }
  });
  try {
    makePrefixes(text, collation, begin, middle);
  } catch (...) {
    helper.join();
    throw;
  }
  helper.join();
  if (failure) std::rethrow_exception(failure);
  return lines;
}

// Orders the lines [first, last), whose prefixes are equal, by their whole keys.
void sortTies(const std::string& text, const Collation& collation, SortLine* first,
              SortLine* last) {
  // Copies of one line are in document order already: a long run of them needs no keys.
  const std::string_view head = lineAt(text, first->offset);
  if (std::all_of(first + 1, last,
                  [&](const SortLine& line) { return lineAt(text, line.offset) == head; })) {
    return;
  }
  struct Keyed {
    std::string key;
    SortLine line;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<std::size_t>(last - first));
  for (SortLine* it = first; it != last; ++it) {
    keyed.push_back({collation.key(cp932::decode(lineAt(text, it->offset))), *it});
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  for (const Keyed& k : keyed) *first++ = k.line;
}

}  // namespace

// The user's locale as it is when the command runs.
void sortLines(TextBuffer& doc, SortOrder order) {
  sortLines(doc, order, Collation(userCollationLocale()));
}

void sortLines(TextBuffer& doc, SortOrder order, const Collation& collation) {
  const std::string& text = doc.Text();
  std::vector<SortLine> lines = readLines(text, collation);
  std::sort(lines.begin(), lines.end(), [](const SortLine& a, const SortLine& b) {
    const int c = comparePrefixes(a, b);
    return c != 0 ? c < 0 : a.offset < b.offset;
  });
  for (auto run = lines.begin(); run != lines.end();) {
    auto end = run + 1;
    bool whole = run->wholeKey;
    while (end != lines.end() && comparePrefixes(*run, *end) == 0) {
      whole = whole && end->wholeKey;
      ++end;
    }
    if (!whole) sortTies(text, collation, &*run, &*end);
    run = end;
  }
  if (order == SortOrder::Descending) std::reverse(lines.begin(), lines.end());

  std::string out;
  out.reserve(text.size() + 2 * lines.size());
  for (const SortLine& line : lines) out.append(lineAt(text, line.offset)).append("\r\n", 2);
  doc.WriteRewritten(
      order == SortOrder::Ascending ? TextBuffer::Rewrite::LineList : TextBuffer::Rewrite::Rebuild,
      std::move(out));
}

}  // namespace trelvo2::commands
