#include "commands/html/html_entities.h"

#include <cstring>

namespace trelvo2::commands {
namespace {

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The name is "&", ASCII letters and ";": none of its bytes after the "&" can be a trail byte
// there, and "&" always begins a character, so a byte compare ignoring ASCII case finds exactly
// the case-blind matches that begin a character.
bool matchesAt(std::string_view text, std::size_t at, std::string_view name) {
  if (text.size() - at < name.size()) return false;
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (lowerAscii(text[at + i]) != name[i]) return false;
  }
  return true;
}

}  // namespace

void decodeEntity(std::string& text, const HtmlEntity& entity) {
  if (text.find(entity.name) == std::string::npos) return;
  const std::string_view source = text;
  char* base = text.data();
  // Every replacement is shorter than its name, so the result is written over the bytes read.
  std::size_t write = 0;
  std::size_t copied = 0;
  for (std::size_t at = 0; at < source.size();) {
    const void* hit = std::memchr(base + at, '&', source.size() - at);
    if (!hit) break;
    at = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    if (!matchesAt(source, at, entity.name)) {
      ++at;
      continue;
    }
    std::memmove(base + write, base + copied, at - copied);
    write += at - copied;
    std::memcpy(base + write, entity.replacement.data(), entity.replacement.size());
    write += entity.replacement.size();
    at += entity.name.size();
    copied = at;
  }
  std::memmove(base + write, base + copied, source.size() - copied);
  text.resize(write + source.size() - copied);
}

}  // namespace trelvo2::commands
