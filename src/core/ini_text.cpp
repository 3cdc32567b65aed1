/*
 * Parses the bytes once into a list of lines and a parallel list of each line's own break, so
 * bytes() gives back the same bytes except where set or setAll rewrote or inserted lines. Every
 * lookup scans the lines again: findSection finds the first matching header, sectionEnd stops at
 * the next one, and findKey picks Key=Value lines in between. setAll maps upper-cased keys to
 * lines once per call, so many writes cost one pass over the section.
 */
#include "core/ini_text.h"

#include "core/sjis.h"

namespace trelvo2 {
namespace {

std::string_view trimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sjis::toUpper(a) == sjis::toUpper(b);
}

// The name of a "[Section]" line. "]" can be a trail byte, so the scan steps by characters.
std::optional<std::string_view> sectionName(std::string_view line) {
  // Only space and tab count as blanks here.
  const std::string_view t = trimBlanks(line);
  if (t.empty() || t[0] != '[') return std::nullopt;
  std::size_t i = 1;
  while (i < t.size() && t[i] != ']') i += sjis::charLength(t, i);
  // Without a ']' the scan runs to the line's end, so "[abc" names the section "abc".
  return trimBlanks(t.substr(1, i - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// "=" lies below every trail byte, so a plain search finds the real separator.
std::optional<KeyLine> keyLine(std::string_view line) {
  // A header such as "[a=b]" holds an '=' but is never taken as a key line.
  if (sectionName(line)) return std::nullopt;
  // The first '=' splits, so "k=a=b" has key "k" and value "a=b".
  const auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{trimBlanks(line.substr(0, eq)), trimBlanks(line.substr(eq + 1))};
}

}  // namespace

IniText::IniText(std::string_view bytes) {
  // The file's newline is CR LF when it has no LF at all, or when its first LF follows a CR;
  // otherwise it is LF.
  const auto firstBreak = bytes.find('\n');
  newline_ =
      (firstBreak == std::string_view::npos || (firstBreak > 0 && bytes[firstBreak - 1] == '\r'))
          ? "\r\n"
          : "\n";
  // A break at the very end adds no empty line: "a\r\nb" gives lines "a" and "b" with breaks
  // "\r\n" and "".
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    std::string_view lineBreak = end == std::string_view::npos ? "" : "\n";
    // A CR counts as part of the break only right before an LF; a lone CR stays in the line's
    // bytes.
    if (!lineBreak.empty() && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      lineBreak = "\r\n";
    }
    lines_.emplace_back(line);
    breaks_.emplace_back(lineBreak);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
}

void IniText::insertLine(std::size_t at, std::string line) {
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
  // An empty break makes bytes() write the file's newline after the inserted line.
  breaks_.insert(breaks_.begin() + static_cast<std::ptrdiff_t>(at), std::string());
}

std::optional<std::size_t> IniText::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = sectionName(lines_[i]);
    // Only the first section of that name is used; a later one with the same name is never
    // searched.
    if (name && sameName(*name, section)) return i + 1;
  }
  return std::nullopt;
}

std::size_t IniText::sectionEnd(std::size_t body) const {
  std::size_t i = body;
  while (i < lines_.size() && !sectionName(lines_[i])) ++i;
  return i;
}

std::optional<std::size_t> IniText::findKey(std::size_t body, std::string_view key) const {
  const std::size_t end = sectionEnd(body);
  for (std::size_t i = body; i < end; ++i) {
    const auto kv = keyLine(lines_[i]);
    if (kv && sameName(kv->key, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string_view> IniText::value(std::string_view section,
                                               std::string_view key) const {
  const auto body = findSection(section);
  if (!body) return std::nullopt;
  const auto line = findKey(*body, key);
  if (!line) return std::nullopt;
  // findKey returns only lines that keyLine accepts, so the dereference always has a value.
  return keyLine(lines_[*line])->value;
}

void IniText::set(std::string_view section, std::string_view key, std::string_view value) {
  setAll(section, {{std::string(key), std::string(value)}});
}

std::unordered_map<std::string, std::string_view> IniText::sectionValues(
    std::string_view section) const {
  std::unordered_map<std::string, std::string_view> values;
  const auto body = findSection(section);
  if (!body) return values;
  const std::size_t end = sectionEnd(*body);
  for (std::size_t i = *body; i < end; ++i) {
    // try_emplace keeps the first of duplicate keys, so each value matches what value() gives.
    if (const auto kv = keyLine(lines_[i])) values.try_emplace(sjis::toUpper(kv->key), kv->value);
  }
  return values;
}

void IniText::setAll(std::string_view section,
                     const std::vector<std::pair<std::string, std::string>>& values) {
  auto body = findSection(section);
  // A missing section is appended at the end, and its body starts one past the new header, so it
  // is empty.
  if (!body) {
    insertLine(lines_.size(), std::string("[").append(section).append("]"));
    body = lines_.size();
  }
  std::unordered_map<std::string, std::size_t> lineOfKey;
  std::size_t end = sectionEnd(*body);
  for (std::size_t i = *body; i < end; ++i) {
    if (const auto kv = keyLine(lines_[i])) lineOfKey.try_emplace(sjis::toUpper(kv->key), i);
  }
  // Blank lines that separate the section from the next one stay after the new keys.
  while (end > *body && trimBlanks(lines_[end - 1]).empty()) --end;
  std::vector<std::string> added;
  for (const auto& [key, value] : values) {
    const auto found = lineOfKey.find(sjis::toUpper(key));
    if (found != lineOfKey.end()) {
      // A key of the section, or one added by this call (placed from `end` on).
      std::string& line = found->second < end ? lines_[found->second] : added[found->second - end];
      // The key keeps its spelling from the file; only the value changes.
      line = std::string(keyLine(line)->key) + "=" + value;
    } else {
      lineOfKey.emplace(sjis::toUpper(key), end + added.size());
      added.push_back(key + "=" + value);
    }
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end),
                std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  // Breaks are inserted alongside the lines so both lists stay aligned by index.
  breaks_.insert(breaks_.begin() + static_cast<std::ptrdiff_t>(end), added.size(), std::string());
}

std::string IniText::bytes() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // A last line that had no break is written with the file's newline.
    out.append(lines_[i]).append(breaks_[i].empty() ? newline_ : breaks_[i]);
  }
  return out;
}

}  // namespace trelvo2
