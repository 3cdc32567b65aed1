// A folder's entries as a file dialog lists them, read from the file system's own bytes: Qt's
// directory walk passes over names that are not valid in the locale, so a Shift_JIS name under
// UTF-8 would not be listed at all.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace trelvo2::app {

struct FolderEntry {
  std::string name;  // the entry's own bytes
  QString shown;     // as the list shows it
  bool folder = false;
};

// The entries of folder but "." and ".." and hidden ones (a leading "."), folders first, each
// part in the order of their shown names, case ignored. Files are listed when their shown name
// matches one of patterns (blank-separated wildcards, case ignored); none when the folder cannot be
// read.
std::vector<FolderEntry> listFolder(const std::string& folder, const QString& patterns);

// folder and name as one path; folder is "/" or ends without one.
std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace trelvo2::app
