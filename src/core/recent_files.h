// The files last opened or saved, newest first, as the file system spells them. They are kept
// in a section of the settings file of their own, as a count and numbered entries, each name as
// its bytes: a byte that the settings file cannot hold as it is (a line break, a blank, "%") is
// written as "%" and two hexadecimal digits.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/ini_file.h"

namespace trelvo2 {

class RecentFiles {
 public:
  static constexpr std::size_t kMax = 10;

  const std::vector<std::string>& names() const { return names_; }
  // Puts path first; an older entry of the same path goes, and the eleventh drops off.
  void add(const std::string& path);
  void remove(const std::string& path);

  void read(const IniFile& ini);
  void write(IniFile& ini) const;

 private:
  std::vector<std::string> names_;
};

}  // namespace trelvo2
