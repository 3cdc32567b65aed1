// Rewriting a regular file's own bytes, for a file that a replacement would cut off from
// something: other hard links, a folder the user cannot write, an owner or group this user cannot
// give a new file. The old bytes are kept in full before the first byte changes: in the backup
// the save has just made, otherwise in a hidden copy beside the file that goes once the new bytes
// are written and synced (in a folder the user cannot write no copy can be made). The new size
// is reserved first, so a full disk fails before anything is overwritten.
#pragma once

#include <string>
#include <string_view>

#include "core/write_target.h"

namespace trelvo2 {

// kept: a full copy of the file that this save has made (its backup), or empty. Throws Error
// with the create error of the user's name. The file then holds its old bytes again, unless
// putting them back failed too: changed is then set, and the error names the copy that holds
// them.
void rewriteInPlace(const WriteTarget& target, std::string_view bytes, const std::string& kept,
                    bool& changed);

}  // namespace trelvo2
