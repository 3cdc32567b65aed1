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

namespace trelvo2::commands {
namespace {

// Most lines differ within the first bytes of their keys: those are kept beside each line, and
// whole keys are made only for the lines whose first bytes tie.
constexpr std::size_t kPrefixBytes = 22;
constexpr std::size_t kLinesForASecondThread = 10000;

struct SortLine {
  std::array<std::uint8_t, kPrefixBytes> prefix;
  std::uint8_t prefixLength;
  bool wholeKey;  // the prefix is the whole key
  std::uint32_t length;
  std::uint64_t offset;  // in the text: also the document order of equal lines
};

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
    cp932::decodeInto(std::string_view(text).substr(line->offset, line->length), units);
    line->prefixLength = static_cast<std::uint8_t>(collation.keyPrefix(units, line->prefix));
    line->wholeKey = line->prefixLength < kPrefixBytes;
  }
}

std::vector<SortLine> readLines(const std::string& text, const Collation& collation) {
  std::vector<SortLine> lines;
  lines.reserve(lineCount(text));
  forEachLine(text, [&](std::string_view line) {
    SortLine& entry = lines.emplace_back();
    entry.length = static_cast<std::uint32_t>(line.size());
    entry.offset = static_cast<std::uint64_t>(line.data() - text.data());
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
  struct Keyed {
    std::string key;
    SortLine line;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(static_cast<std::size_t>(last - first));
  for (SortLine* it = first; it != last; ++it) {
    keyed.push_back(
        {collation.key(cp932::decode(std::string_view(text).substr(it->offset, it->length))), *it});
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
  for (const SortLine& line : lines) out.append(text, line.offset, line.length).append("\r\n", 2);
  doc.WriteRewritten(
      order == SortOrder::Ascending ? TextBuffer::Rewrite::LineList : TextBuffer::Rewrite::Rebuild,
      std::move(out));
}

}  // namespace trelvo2::commands
