// Whole-file reads and writes with the program's own error texts. A write never leaves a
// half-written target: the bytes go to a temporary file beside it, which then replaces it.
#pragma once

#include <string>
#include <string_view>

namespace trelvo2 {

// Writes all of bytes to fd, going on after interrupted and partial writes; false (errno set)
// on failure.
bool writeAll(int fd, std::string_view bytes);

// Throws Error "ファイル "<path>" は開けません。<reason>".
std::string readWholeFile(const std::string& path);

// Throws Error "ファイル "<path>" を作成できません。<reason>"; the target is then untouched. A
// target the user may not write (by its mode bits, the superuser included) is refused.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The name Save keeps the previous version under: the extension replaced by ".$$$", or ".$$$"
// added to a name without one.
std::string backupName(const std::string& path);

// Save: writes bytes to path, keeping an existing file once as its backup name unless a backup
// is already there. Nothing is renamed before the new bytes are safely written.
void saveWithBackup(const std::string& path, std::string_view bytes);

}  // namespace trelvo2
