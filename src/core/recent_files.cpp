/*
 * Keeps the recent-file list newest first, without duplicates and with at most kMax names, and
 * moves it to and from the settings file's history entries, escaping each name byte by byte on the
 * way out and decoding it on the way in.
 */
#include "core/recent_files.h"

#include <algorithm>
#include <cstdio>

namespace trelvo2 {
namespace {

// The section is "RecentFiles" and its count key is "Count", as write reads them.
constexpr HistoryKeys kKeys{"RecentFiles", "Count", "File", RecentFiles::kMax,
                            HistoryMarks::StripWhenMarked};

bool needsEscape(unsigned char c) {
  return c < 0x21 || c == 0x7F || c == '%' || c == '"' || c == '\'' || c == ';';
}

// Only what the file cannot carry is escaped, so a Shift_JIS or UTF-8 name stays readable.
std::string escaped(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (!needsEscape(c)) {
      out += ch;
      continue;
    }
    char hex[4];
    // Three characters and the terminator fill hex; a blank becomes "%20".
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    out += hex;
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string unescaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A "%" decodes only when two hex digits follow it, so "%G1" or a trailing "%4" stays as
    // written.
    const int high = i + 2 < text.size() && text[i] == '%' ? hexDigit(text[i + 1]) : -1;
    const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
    if (low < 0) {
      out += text[i];
      continue;
    }
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

}  // namespace

void RecentFiles::add(const std::string& path) {
  remove(path);
  names_.insert(names_.begin(), path);
  if (names_.size() > kMax) names_.resize(kMax);
}

void RecentFiles::remove(const std::string& path) {
  std::erase(names_, path);
}

void RecentFiles::read(const IniFile& ini) {
  names_.clear();
  for (const std::string& entry : ini.readHistory(kKeys)) {
    const std::string name = unescaped(entry);
    // Empty names, names already taken and names past kMax are skipped, so an earlier entry wins
    // over a later duplicate.
    if (names_.size() < kMax && !name.empty() && std::ranges::find(names_, name) == names_.end()) {
      names_.push_back(name);
    }
  }
}

// A settings file that never had the section gets none while the list is empty.
void RecentFiles::write(IniFile& ini) const {
  // A stored count means the section exists, so an empty list is still written to clear it.
  if (names_.empty() && ini.readString(kKeys.section, kKeys.countKey, "").empty()) return;
  std::vector<std::string> entries;
  entries.reserve(names_.size());
  for (const std::string& name : names_) entries.push_back(escaped(name));
  ini.writeHistory(kKeys, entries);
}

}  // namespace trelvo2
