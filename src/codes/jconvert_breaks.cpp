/*
 * Detects and converts line breaks: ConvertLineBreak copies the text between matches of the from
 * sequence, putting the to sequence in place of each match, and ConvertLineBreakAuto passes it the
 * kind that DetectLineBreak finds.
 */
#include "codes/jconvert_breaks.h"

#include <algorithm>

namespace trelvo2 {
namespace {

std::string_view sequenceOf(LineBreakKind kind) {
  switch (kind) {
    case BreakCrLf:
      return "\r\n";
    case BreakCr:
      return "\r";
    case BreakLf:
      return "\n";
    default:
      return {};
  }
}

}  // namespace

LineBreakKind DetectLineBreak(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return BreakNone;
  if (text[at] == '\n') return BreakLf;
  // A CR that is the last byte of the text, with nothing after it, counts as BreakCr.
  return (at + 1 < text.size() && text[at + 1] == '\n') ? BreakCrLf : BreakCr;
}

std::string ConvertLineBreak(std::string_view text, LineBreakKind from, LineBreakKind to) {
  const std::string_view before = sequenceOf(from);
  // BreakNone maps to an empty sequence, which find would match at every position, so the text is
  // returned as a copy here.
  if (before.empty() || from == to) return std::string(text);
  const std::string_view after = sequenceOf(to);
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = text.find(before, i);
    if (at == std::string_view::npos) break;
    out.append(text.substr(i, at - i)).append(after);
    i = at + before.size();
  }
  out.append(text.substr(std::min(i, text.size())));
  return out;
}

std::string ConvertLineBreakAuto(std::string_view text, LineBreakKind to) {
  return ConvertLineBreak(text, DetectLineBreak(text), to);
}

}  // namespace trelvo2
