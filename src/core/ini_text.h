// The lines of an INI file held in memory: lookup and in-place change of Key=Value lines,
// with section and key names compared without regard to case. Lines it does not understand
// are kept as they are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

  std::size_t lineCount() const { return lines_.size(); }
  // The lines joined with the file's own line break (CR LF for a new file), ending with one.
  std::string bytes() const;

 private:
  // Index one past the section's header, or nullopt when there is no such section.
  std::optional<std::size_t> findSection(std::string_view section) const;
  // Index of the key's line within the section starting at body, or nullopt.
  std::optional<std::size_t> findKey(std::size_t body, std::string_view key) const;
  std::size_t sectionEnd(std::size_t body) const;

  std::vector<std::string> lines_;
  std::string newline_;
};

}  // namespace trelvo2
