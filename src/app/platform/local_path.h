// File names between the window and the file system. Paths are bytes there and stay bytes in
// the session; Qt holds them as text, and a name that is not valid in the locale's character
// set (a Shift_JIS name under UTF-8) comes back from a dialog, a drop or the command line with
// replacement characters in place of its bytes.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace trelvo2::app {

// The path's bytes. A part that names no entry as encoded is matched against the entries of its
// folder as they are shown, or as the locale reads them (replacement characters), so a name the
// locale cannot spell still finds its file.
std::string localPath(const QString& path);

// One name as shown: as the locale reads it, or as Shift_JIS when the locale cannot spell it.
QString shownName(std::string_view bytes);

// The path as text to show or to give a dialog; a part the locale cannot spell shows as
// Shift_JIS. localPath() of it finds the same file.
QString fromLocalPath(const std::string& path);

}  // namespace trelvo2::app
