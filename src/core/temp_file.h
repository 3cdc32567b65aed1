// A file written beside another before it takes a name. It is unnamed (O_TMPFILE) where the file
// system allows, so an interrupted run leaves nothing behind; otherwise it is a hidden file that
// SIGINT and SIGTERM remove. Either way it is gone unless it is given its name.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "core/temp_file_guard.h"

namespace trelvo2 {

class TempFile {
 public:
  // A new file of the given mode in folder; throws Error with the create error of user.
  TempFile(const std::string& folder, mode_t mode, const std::string& user);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }

  // Syncs and closes the file and gives it the name path, in the same folder, replacing what is
  // there in one step. Returns 0, or the errno of the step that failed (the file is then gone).
  int publish(const std::string& path);

 private:
  int linkTo(const std::string& path) const;

  std::string folder_;
  std::string name_;  // empty while unnamed
  int fd_ = -1;
  std::optional<PendingTempFile> pending_;
};

// Copies what is left to read of from into to, from its start; false (errno set) on failure.
bool copyBytes(int from, int to);

// Makes a hidden file beside the others of folder, by mkstemp: a name that stays when the
// program is killed. Returns the descriptor, or -1 (errno set); name receives the path.
int makeHiddenFile(const std::string& folder, std::string& name);

// Syncs the folder's entries, so a name just made or removed outlasts a crash.
void syncFolder(const std::string& folder);

}  // namespace trelvo2
