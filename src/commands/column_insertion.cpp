#include "commands/column_insertion.h"

#include <algorithm>
#include <string>

#include "commands/doc_lines.h"
#include "core/sjis.h"

namespace trelvo2::commands {
namespace {

std::size_t columnBytes(int column) {
  return static_cast<std::size_t>(std::max(column, 1));
}

// Bytes a piece of at most `width` bytes takes from the front of rest, which begins a character.
std::size_t pieceLength(std::string_view rest, std::size_t width) {
  // Character starts are known only from a walk that begins at a character start.
  std::size_t at = 0;
  while (at < width) at += sjis::charLength(rest, at);
  if (at == width) return width;
  // The character at width - 1 is double-byte: cut before it, or take it whole when it is the
  // piece's only character, so that every piece moves on.
  return width > 1 ? width - 1 : 2;
}

// The offset in line where an insertion at column c goes: before the character that holds the
// byte at c (counted from 1), so never inside a double-byte character.
std::size_t insertionOffset(std::string_view line, std::size_t column) {
  std::size_t at = 0;
  std::size_t start = 0;
  while (at < column - 1) {
    start = at;
    at += sjis::charLength(line, at);
  }
  return at == column - 1 ? at : start;
}

}  // namespace

void breakAtColumn(TextBuffer& doc, int column, std::string_view text) {
  const std::size_t width = columnBytes(column);
  const std::string& source = doc.Text();
  std::string out;
  out.reserve(source.size() + source.size() / width * (text.size() + 2) + 2);
  forEachLine(source, [&](std::string_view line) {
    while (line.size() > width) {
      const std::size_t piece = pieceLength(line, width);
      out.append(line.substr(0, piece)).append(text).append("\r\n", 2);
      line.remove_prefix(piece);
    }
    out.append(line).append("\r\n", 2);
  });
  doc.WriteRewritten(TextBuffer::Rewrite::LineList, std::move(out));
}

void insertAtColumn(TextBuffer& doc, int column, std::string_view text) {
  const std::size_t at = columnBytes(column);
  const std::string& source = doc.Text();
  std::string out;
  out.reserve(source.size() + lineCount(source) * (text.size() + 2) + 2);
  forEachLine(source, [&](std::string_view line) {
    if (line.size() > at) {
      const std::size_t offset = insertionOffset(line, at);
      out.append(line.substr(0, offset)).append(text).append(line.substr(offset));
    } else {
      out.append(line);
    }
    out.append("\r\n", 2);
  });
  doc.WriteRewritten(TextBuffer::Rewrite::LineList, std::move(out));
}

}  // namespace trelvo2::commands
