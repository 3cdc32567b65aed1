// Where and how a save writes. Symbolic links are followed to the file they name, so the link
// stays a link; a file that a replacement would cut off from something (other hard links, a
// folder the user cannot write) and anything that is not a regular file are written in place;
// every other file is replaced by a temporary file renamed over it.
#pragma once

#include <sys/stat.h>

#include <string>

namespace trelvo2 {

struct WriteTarget {
  std::string path;  // the file itself, links followed
  std::string user;  // the name the user gave, which errors show
  bool exists = false;
  bool inPlace = false;  // write the existing file's own bytes instead of replacing it
  struct stat st {};     // of the existing file
};

// Throws Error "ファイル "<user>" を作成できません。<reason>" for a dangling link, a folder, a
// link loop and an existing file the user may not write.
WriteTarget findWriteTarget(const std::string& user);

// The create error for the user's name.
std::string createError(const std::string& user, int err);

}  // namespace trelvo2
