/*
 * Opens the folder with opendir, and the unique_ptr closes it on every exit, including a throw
 * from visit. A readdir failure just ends the walk, and the function still returns true.
 */
#include "core/dir_entries.h"

#include <dirent.h>

#include <memory>

namespace trelvo2 {

bool forEachDirEntry(const std::string& folder,
                     const std::function<bool(std::string_view)>& visit) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir.get())) {
    if (!visit(entry->d_name)) break;
  }
  return true;
}

}  // namespace trelvo2
