#include "commands/lines/text_breaks.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/sjis.h"

namespace trelvo2::commands {
namespace {

// The upper-casing that keeps byte lengths, applied on the fly: the text is never copied.
bool matchesUpper(std::string_view text, std::size_t at, std::string_view upper) {
  for (std::size_t k = 0; k < upper.size();) {
    const std::size_t length = sjis::charLength(text, at + k);
    auto b = static_cast<unsigned char>(text[at + k]);
    if (length == 1) {
      if (b >= 'a' && b <= 'z') b = static_cast<unsigned char>(b - 0x20);
      if (b != static_cast<unsigned char>(upper[k])) return false;
      ++k;
      continue;
    }
    auto trail = static_cast<unsigned char>(text[at + k + 1]);
    if (b == 0x82 && trail >= 0x81 && trail <= 0x9A)
      trail = static_cast<unsigned char>(trail - 0x21);
    if (b != static_cast<unsigned char>(upper[k])) return false;
    // A character may reach one byte past the window: the typed text then ends in its lead.
    if (k + 1 < upper.size() && trail != static_cast<unsigned char>(upper[k + 1])) return false;
    k += 2;
  }
  return true;
}

// Offsets of the occurrences of upper (the typed text upper-cased) in text.
std::vector<std::size_t> occurrences(std::string_view text, std::string_view upper) {
  std::vector<std::size_t> found;
  const auto first = static_cast<unsigned char>(upper.front());
  // A lead byte is never changed by upper-casing, so only a first letter has two forms.
  const bool letter = first >= 'A' && first <= 'Z';
  const char other = static_cast<char>(letter ? first + 0x20 : first);
  sjis::CharStartTracker starts(text);
  const auto find = [text](char c, std::size_t from) {
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data())
               : text.size();
  };
  // The next place of each form, looked for again only once the search has passed it.
  std::size_t upperAt = find(static_cast<char>(first), 0);
  std::size_t lowerAt = letter ? find(other, 0) : text.size();
  for (std::size_t at = 0; at + upper.size() <= text.size();) {
    if (upperAt < at) upperAt = find(static_cast<char>(first), at);
    if (letter && lowerAt < at) lowerAt = find(other, at);
    const std::size_t next = std::min(upperAt, lowerAt);
    if (next + upper.size() > text.size()) break;
    if (starts.isCharStart(next) && matchesUpper(text, next, upper)) {
      found.push_back(next);
      at = next + upper.size();
    } else {
      at = next + 1;
    }
  }
  return found;
}

}  // namespace

void breakAroundText(TextBuffer& doc, std::string_view text, BreakSide side) {
  const TextLines::UpdateBracket bracket(doc.Lines());
  const std::string& source = doc.Text();
  const std::vector<std::size_t> found =
      text.empty() ? std::vector<std::size_t>() : occurrences(source, sjis::toUpper(text));
  std::string out;
  out.reserve(source.size() + found.size() * 2);
  std::size_t copied = 0;
  for (const std::size_t at : found) {
    out.append(source, copied, at - copied);
    if (side == BreakSide::Before) out.append("\r\n", 2);
    out.append(text);
    if (side == BreakSide::After) out.append("\r\n", 2);
    copied = at + text.size();
  }
  out.append(source, copied);
  doc.WriteRewritten(TextBuffer::Rewrite::WholeText, std::move(out));
}

}  // namespace trelvo2::commands
