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
  const std::string& folder() const { return folder_; }
  // Whether the file has no name yet, not even a hidden one.
  bool unnamed() const { return name_.empty(); }

  // Starts writing the file's bytes out to the disk without waiting for them, so that a sync
  // made later has less to wait for.
  void startWriteOut() const;
  // Syncs the file's bytes: 0 or errno.
  int sync() const;

  // What naming the file does to a file that has the name already.
  enum class Taken { Replace, Keep };
  // Closes the file and gives it the name path, in the same folder, in one step; with Keep, a
  // name that is there already is left to it (EEXIST). Nothing is synced. Returns 0, or the
  // errno of the step that failed (the file is then gone).
  int takeName(const std::string& path, Taken taken);

  // Syncs and closes the file and gives it the name path, in the same folder, replacing what is
  // there in one step. Returns 0, or the errno of the step that failed (the file is then gone).
  int publish(const std::string& path);

  // Syncs and closes the file and gives it a hidden name of its own beside the others, which
  // stays (in name). Returns 0, or the errno of the step that failed (the file is then gone).
  int keepHidden(std::string& name);

 private:
  int linkTo(const std::string& path) const;
  // Gives an unnamed file a fresh hidden name; 0 or errno.
  int nameHidden();

  std::string folder_;
  std::string name_;  // empty while unnamed
  int fd_ = -1;
  std::optional<PendingTempFile> pending_;
};

// Copies what is left to read of from into to, from its start; false (errno set) on failure.
bool copyBytes(int from, int to);

// Syncs the folder's entries, so a name just made or removed outlasts a crash.
void syncFolder(const std::string& folder);

}  // namespace trelvo2
