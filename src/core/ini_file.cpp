#include "core/ini_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "core/error.h"
#include "core/file_io.h"
#include "core/ini_text.h"
#include "core/int_text.h"
#include "core/sjis.h"

namespace trelvo2 {
namespace {

// The file's bytes, empty when there is no file; nullopt when a file is there but cannot be
// read.
std::optional<std::string> loadBytes(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::string();
    return std::nullopt;
  }
  try {
    return readWholeFile(path);
  } catch (const Error&) {
    return std::nullopt;
  }
}

Error writeError(const std::string& path) {
  return Error(path + " に書き込めません");
}

// Blanks are already gone; one pair of enclosing quotes goes, and the value is cut to the
// limit without splitting a double-byte character.
std::string cleanValue(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  if (v.size() > kIniValueLimit) v = v.substr(0, sjis::charStartAt(v, kIniValueLimit));
  return std::string(v);
}

std::optional<std::string> readValue(const IniText& text, std::string_view section,
                                     std::string_view key) {
  const auto raw = text.value(section, key);
  if (!raw) return std::nullopt;
  return cleanValue(*raw);
}

// Settings integers know the prefixes "0x", "0X" and "$" only; a bare "x" prefix, which typed
// numbers accept, is no integer here.
std::optional<int> settingsInteger(std::string_view v) {
  const auto x = v.find_first_of("xX");
  if (x != std::string_view::npos && (x == 0 || v[x - 1] != '0')) return std::nullopt;
  return parseInt(v);
}

std::optional<int> readIntegerValue(const IniText& text, std::string_view section,
                                    std::string_view key) {
  const auto v = readValue(text, section, key);
  return v ? settingsInteger(*v) : std::nullopt;
}

// A value ends at its first line break, which would otherwise start a line of its own.
std::string_view firstLine(std::string_view v) {
  return v.substr(0, v.find_first_of("\r\n"));
}

// Removes the first and the last character, stepping over double-byte characters whole.
std::string withoutEnds(std::string_view s) {
  if (s.empty()) return {};
  const std::size_t first = sjis::charLength(s, 0);
  const std::size_t last = sjis::charStartAt(s, s.size() - 1);
  return last > first ? std::string(s.substr(first, last - first)) : std::string();
}

}  // namespace

IniFile IniFile::load(std::string path) {
  auto bytes = loadBytes(path);
  const bool readable = bytes.has_value();
  return IniFile(std::move(path), IniText(bytes.value_or("")), readable);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view def) const {
  return readValue(text_, section, key).value_or(std::string(def));
}

int IniFile::readInteger(std::string_view section, std::string_view key, int def) const {
  return readIntegerValue(text_, section, key).value_or(def);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
  const auto v = readIntegerValue(text_, section, key);
  return v ? *v != 0 : def;
}

namespace {

// The k of an entry key "<prefix>k" (upper-cased) written as the writer writes it, or nullopt.
std::optional<std::size_t> entryIndex(std::string_view key, std::string_view upperPrefix) {
  if (!key.starts_with(upperPrefix)) return std::nullopt;
  const std::string_view digits = key.substr(upperPrefix.size());
  if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) {
    return std::nullopt;
  }
  std::size_t k = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    k = k * 10 + static_cast<std::size_t>(c - '0');
  }
  return k;
}

}  // namespace

std::vector<std::string> IniFile::readHistory(const HistoryKeys& keys) const {
  const int count = readIntegerValue(text_, keys.section, keys.countKey).value_or(0);
  // Every entry that exists needs a line of its own; a larger count can only come from a
  // damaged file and would otherwise fill memory with empty entries.
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), text_.lineCount());
  // Missing entries read as empty; the keys that are there are placed by their number, so the
  // work follows the section's size, not the count.
  std::vector<std::string> entries(n);
  const std::string prefix = sjis::toUpper(keys.entryPrefix);
  for (const auto& [key, raw] : text_.sectionValues(keys.section)) {
    const auto k = entryIndex(key, prefix);
    if (!k || *k >= n) continue;
    const std::string entry = cleanValue(raw);
    const bool strip = keys.marks == HistoryMarks::AlwaysStrip || entry.starts_with('#');
    entries[*k] = strip ? withoutEnds(entry) : entry;
  }
  return entries;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  text_.set(section, key, firstLine(value));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
  writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

void IniFile::writeHistory(const HistoryKeys& keys, const std::vector<std::string>& entries) {
  const std::size_t n = std::min(entries.size(), keys.cap);
  std::vector<std::pair<std::string, std::string>> values;
  values.reserve(n + 1);
  values.emplace_back(keys.countKey, std::to_string(n));
  for (std::size_t k = 0; k < n; ++k) {
    values.emplace_back(std::string(keys.entryPrefix) + std::to_string(k),
                        std::string("#").append(firstLine(entries[k])).append("#"));
  }
  text_.setAll(keys.section, values);
}

void IniFile::save() const {
  // Saving over a file that could not be read would leave it holding only the keys written.
  if (!readable_) throw writeError(path_);
  // The per-user settings folder may not exist before the first write.
  const auto folder = std::filesystem::path(path_).parent_path();
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  try {
    writeFileAtomically(path_, text_.bytes());
  } catch (const Error&) {
    throw writeError(path_);
  }
}

}  // namespace trelvo2
