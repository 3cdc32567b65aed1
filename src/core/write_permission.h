// A file the user may not write is not replaced. A save writes a temporary file and renames it
// over the target, which would pass over the target's read-only mode; this check keeps it.
#pragma once

#include <string>

namespace trelvo2 {

// Throws Error "ファイル "<path>" を作成できません。<reason>" when a file of that name exists
// that the mode bits do not let this user write (the superuser included).
void requireWritableTarget(const std::string& path);

}  // namespace trelvo2
