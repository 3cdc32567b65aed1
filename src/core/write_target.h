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
  bool inPlace = false;         // write the existing file's own bytes instead of replacing it
  bool folderWritable = false;  // files can be made beside it
  bool staleBackup = false;     // its backup name is a second name of the file itself
  struct stat st {};            // of the existing file
};

// Throws Error "ファイル "<user>" を作成できません。<reason>" for a dangling link, a folder, a
// link loop and an existing file the user may not write. A backup name that an interrupted older
// save left as a second name of the file is not counted among its links.
WriteTarget findWriteTarget(const std::string& user);

// The create error for the user's name.
std::string createError(const std::string& user, int err);

// The folder a path lies in: "." for a bare name.
std::string folderPart(const std::string& path);

// Whether this user may make and remove files in the folder.
bool folderIsWritable(const std::string& folder);

}  // namespace trelvo2
