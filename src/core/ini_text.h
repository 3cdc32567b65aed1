// The lines of an INI file held in memory: lookup and in-place change of Key=Value lines,
// with section and key names compared without regard to case. Lines it does not understand
// are kept as they are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace trelvo2 {

class IniText {
 public:
  explicit IniText(std::string_view bytes);

  // The value of the first such key in the first such section, blanks around it removed.
  std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
  // Replaces the value in place, or appends the key at the end of its section, or appends the
  // section at the end. The value must hold no line break.
  void set(std::string_view section, std::string_view key, std::string_view value);

  // Every key of the section by its upper-cased name, with its value as value() gives it: one
  // pass for reading many keys.
  std::unordered_map<std::string, std::string_view> sectionValues(std::string_view section) const;
  // As set() of each pair in order, in one pass over the section.
  void setAll(std::string_view section,
              const std::vector<std::pair<std::string, std::string>>& values);

  std::size_t lineCount() const { return lines_.size(); }
  // The lines, each with the break it had (a new line, or the last one, with the file's own
  // break: CR LF for a new file), so writing a key keeps every other line's bytes.
  std::string bytes() const;

 private:
  // Index one past the section's header, or nullopt when there is no such section.
  std::optional<std::size_t> findSection(std::string_view section) const;
  // Index of the key's line within the section starting at body, or nullopt.
  std::optional<std::size_t> findKey(std::size_t body, std::string_view key) const;
  std::size_t sectionEnd(std::size_t body) const;

  void insertLine(std::size_t at, std::string line);

  std::vector<std::string> lines_;
  std::vector<std::string> breaks_;  // each line's own break; empty: the file's
  std::string newline_;
};

}  // namespace trelvo2
