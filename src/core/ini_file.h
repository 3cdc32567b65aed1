// The settings file: a Shift_JIS INI file with the classic profile semantics. A routine loads
// it once, reads and writes the copy in memory and saves it once; nothing is kept from one
// routine to the next, so two windows writing in turn never overwrite each other's keys.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ini_text.h"

namespace trelvo2 {

// How a history entry loses its "#" marks when read.
enum class HistoryMarks {
  StripWhenMarked,  // only an entry that begins with "#" loses its first and last character
  AlwaysStrip,      // every entry loses its first and last character
};

// One history: a count key and the numbered entry keys <entryPrefix>0, <entryPrefix>1, ...
struct HistoryKeys {
  std::string_view section;
  std::string_view countKey;
  std::string_view entryPrefix;
  std::size_t cap;  // most entries written
  HistoryMarks marks;
};

inline constexpr std::size_t kNoHistoryCap = std::numeric_limits<std::size_t>::max();

inline constexpr HistoryKeys kReplaceSearchHistory{"GrepR", "DriveCount", "Items_", 20,
                                                   HistoryMarks::StripWhenMarked};
inline constexpr HistoryKeys kReplaceTextHistory{"GrepR", "DriveCount2", "Items2_", 20,
                                                 HistoryMarks::StripWhenMarked};
inline constexpr HistoryKeys kFindHistory{"FindDialogEx", "Count", "Items_", 21,
                                          HistoryMarks::StripWhenMarked};
inline constexpr HistoryKeys kRenzokuDeleteList{"RenzokuDelete", "ListCount", "Items_",
                                                kNoHistoryCap, HistoryMarks::AlwaysStrip};

// Longest value a read returns, in bytes.
inline constexpr std::size_t kIniValueLimit = 2047;

class IniFile {
 public:
  // Reads the file once; a missing file reads as an empty one. A file that is there but cannot
  // be read gives every default and is never saved over.
  static IniFile load(std::string path);

  const std::string& path() const { return path_; }

  // Readers give def for a missing key and see the writes not yet saved. Section and key names
  // ignore case.
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // Decimal, or hexadecimal after "0x", "0X" or "$"; any other text gives def.
  int readInteger(std::string_view section, std::string_view key, int def) const;
  // An integer, true unless 0; a text that is no integer gives def.
  bool readBool(std::string_view section, std::string_view key, bool def) const;
  std::vector<std::string> readHistory(const HistoryKeys& keys) const;

  // Writers change the copy in memory only. A value is cut at its first line break, since it
  // must stay on its key's line.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, int value);
  void writeBool(std::string_view section, std::string_view key, bool value);
  // Writes at most keys.cap entries, newest first as given, each between "#" marks.
  void writeHistory(const HistoryKeys& keys, const std::vector<std::string>& entries);

  // Replaces the file with the copy in one step, creating the file (and its folder) when
  // missing. Throws Error "<path> に書き込めません" when it cannot be saved, or when the file
  // could not be read at load; the file is then unchanged.
  void save() const;

 private:
  IniFile(std::string path, IniText text, bool readable)
      : path_(std::move(path)), text_(std::move(text)), readable_(readable) {}

  std::string path_;
  IniText text_;
  bool readable_;
};

}  // namespace trelvo2
