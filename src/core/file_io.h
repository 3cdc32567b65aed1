// Whole-file reads and writes with the program's own error texts. A write never leaves a
// half-written target: the bytes go to a temporary file beside it, which then replaces it,
// except where replacing would lose something (see write_target.h); such a file is rewritten in
// place after its old bytes are kept in full and its new size is reserved (in_place_write.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"

namespace trelvo2 {

// Writes all of bytes to fd, going on after interrupted and partial writes; false (errno set)
// on failure.
bool writeAll(int fd, std::string_view bytes);

// Spare capacity of the bytes read. A document gets half its size more, so a command that
// lengthens it rewrites it in its own storage instead of a second copy; capacity never touched
// costs address space only.
enum class Spare { None, ForRewrite };

// The text of a file that cannot be opened or read: "ファイル "<path>" は開けません。<reason>".
std::string openError(const std::string& path, int err);

// Throws Error "ファイル "<path>" は開けません。<reason>", or kTooLargeText for a file longer
// than kMaxTextBytes (a regular file is refused by its size, before it is read).
std::string readWholeFile(const std::string& path, Spare spare = Spare::None);

// The same for what is left to read from an open descriptor (standard input, a socket); name is
// what the errors show. The descriptor stays open.
std::string readWholeFd(int fd, const std::string& name, Spare spare = Spare::None);

// As readWholeFile, for a load that must see the file whole as it was opened: a regular file that
// ends before the size it had then (another program shortened it meanwhile) throws the open error
// with the platform's reason for an input/output error, instead of passing a cut text on.
std::string readFileAsOpened(const std::string& path);

// The same for an open descriptor whose regular file had sizeAtOpen bytes when it was opened.
std::string readFdAsOpened(int fd, const std::string& name, std::int64_t sizeAtOpen);

// Throws Error "ファイル "<path>" を作成できません。<reason>"; the target then holds its old
// bytes. A target the user may not write is refused; a symbolic link is written through.
void writeFileAtomically(const std::string& path, std::string_view bytes);

// The name Save keeps the previous version under: the extension replaced by ".$$$", or ".$$$"
// added to a name without one.
std::string backupName(const std::string& path);

// Save: writes bytes to path, keeping an existing file once as its backup name unless a backup
// is already there or the folder takes no new file. The backup is a copy, complete before the
// file is touched; one that cannot be written fails the save with the create error of its name.
void saveWithBackup(const std::string& path, std::string_view bytes);

// A save of bytes that come in pieces: writeFileAtomically, or saveWithBackup, for a target that
// is replaced by a new file, which takes the bytes as they come and the target's place once they
// have all come. The backup is made before the first byte; until the commit the target is
// untouched, and dropped uncommitted the new file and a backup made for it go.
class StreamedSave {
 public:
  // Null where the save would not replace the file (it is written in place, it is no regular
  // file, it cannot be found or written, or with a backup it does not exist or its backup cannot
  // be made): the bytes must then be saved whole, which reports what stands in the way.
  static std::unique_ptr<StreamedSave> begin(const std::string& path, bool withBackup);
  ~StreamedSave();
  StreamedSave(const StreamedSave&) = delete;
  StreamedSave& operator=(const StreamedSave&) = delete;

  // A write that fails is remembered, and what comes after it dropped: commit reports it.
  void write(std::string_view bytes);
  // Gives the file its place; throws as the whole save would.
  void commit();

 private:
  struct Parts;
  explicit StreamedSave(Parts parts);
  std::unique_ptr<Parts> parts_;
  int err_ = 0;
  bool committed_ = false;
};

}  // namespace trelvo2
