// What the status bar and the command-line open need to know of a file on disk.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace trelvo2 {

struct FileFacts {
  std::int64_t size = 0;
  std::time_t modified = 0;
  bool readOnly = false;  // the user cannot write it
  bool hidden = false;    // its name starts with "."
};

// What tells that another program changed a file: its size and modification time, to the
// nanosecond, since a quick rewrite keeps the second.
struct DiskStamp {
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  friend bool operator==(const DiskStamp&, const DiskStamp&) = default;
};

// The stamp of a file that is there and no folder; nothing otherwise.
std::optional<DiskStamp> diskStamp(const std::string& path);

// Whether this user may write the file, as the system judges it (supplementary groups and
// access lists count); a file without write bits is read-only for the superuser too.
bool userMayWrite(const std::string& path);

// Facts of a regular file (or anything that is not a folder); nothing when there is no such file.
std::optional<FileFacts> fileFacts(const std::string& path);

// "R"/"-", then "A" and "S" (which have no counterpart here, so always "-"), then "H"/"-".
std::string attributeText(const FileFacts& facts);

// The bare name of the first entry, in name order, that matches path (which may hold the
// wildcards * and ?), hidden entries and folders included; empty when nothing matches.
std::string FindDiskName(const std::string& path);

}  // namespace trelvo2
