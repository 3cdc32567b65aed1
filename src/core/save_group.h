// Saves whose syncs are made together. While a group is current, a save that replaces its file
// by a new unnamed one (see write_target.h) writes the new file and its backup copy and hands
// them to the group instead of syncing and naming them. commit() then makes the group's files
// last and names them: the bytes of every file first, then the backups' names, then the files'
// own names, with a sync of their folders after each. Every save keeps what a save made alone
// guarantees (its backup complete and named before the file changes, the file replaced in one
// step, all of it lasting once the save is reported), for a few syncs of the disk a group in place
// of four a save. One group at a time, used by one thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/temp_file.h"

namespace trelvo2 {

class SaveGroup {
 public:
  struct Save {
    std::unique_ptr<TempFile> file;    // written, with its mode and owner
    std::string path;                  // the name it takes
    std::string user;                  // the name the user gave, which its errors show
    std::unique_ptr<TempFile> backup;  // the old bytes' copy, or null
    std::string backupPath;
    // No backup was there when the save began: one that has come meanwhile is kept, and the
    // backup goes again if the file cannot take its name.
    bool backupFresh = false;
  };

  // The group becomes the current one until it is gone; saves it has not committed are dropped
  // and their files keep their old bytes.
  SaveGroup();
  ~SaveGroup();
  SaveGroup(const SaveGroup&) = delete;
  SaveGroup& operator=(const SaveGroup&) = delete;

  // The current group, or null.
  static SaveGroup* current();

  // Takes a save over and starts writing its bytes out.
  void add(Save save);
  std::size_t size() const { return saves_.size(); }
  // Drops the saves added after the first count: their files keep their old bytes.
  void dropFrom(std::size_t count);

  // Makes the saves added since the last commit, each whole or not at all. Returns for each, in
  // the order added, the error text of a save that failed ("ファイル "<name>" を作成できません。
  // <reason>" for the file or its backup) or an empty text.
  std::vector<std::string> commit();

 private:
  std::vector<Save> saves_;
};

}  // namespace trelvo2
