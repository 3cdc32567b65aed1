#include "core/save_group.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>
#include <utility>

#include "core/write_target.h"

namespace trelvo2 {
namespace {

SaveGroup* currentGroup = nullptr;

void syncFolders(const std::set<std::string>& folders) {
  for (const std::string& folder : folders) syncFolder(folder);
}

}  // namespace

SaveGroup::SaveGroup() {
  currentGroup = this;
}

SaveGroup::~SaveGroup() {
  currentGroup = nullptr;
}

SaveGroup* SaveGroup::current() {
  return currentGroup;
}

void SaveGroup::add(Save save) {
  if (save.backup) save.backup->startWriteOut();
  save.file->startWriteOut();
  saves_.push_back(std::move(save));
}

void SaveGroup::dropFrom(std::size_t count) {
  if (count < saves_.size()) saves_.resize(count);
}

std::vector<std::string> SaveGroup::commit() {
  std::vector<Save> saves = std::move(saves_);
  saves_.clear();
  std::vector<std::string> errors(saves.size());
  // The bytes: one sync of each file system makes every file written there last at once, where a
  // sync of each file would wait for the disk once a file. Where that sync fails, each file is
  // synced to tell which failed.
  struct System {
    int fd;                       // of a file written there
    std::set<std::size_t> saves;  // that wrote there
  };
  std::map<dev_t, System> bySystem;
  const auto note = [&](const TempFile& temp, std::size_t i) {
    struct stat st {};
    const dev_t system = ::fstat(temp.fd(), &st) == 0 ? st.st_dev : dev_t{0};
    bySystem.try_emplace(system, System{temp.fd(), {}}).first->second.saves.insert(i);
  };
  for (std::size_t i = 0; i < saves.size(); ++i) {
    note(*saves[i].file, i);
    if (saves[i].backup) note(*saves[i].backup, i);
  }
  for (const auto& [system, members] : bySystem) {
    if (::syncfs(members.fd) == 0) continue;
    for (const std::size_t i : members.saves) {
      Save& save = saves[i];
      if (!errors[i].empty()) continue;
      if (save.backup) {
        if (const int err = save.backup->sync(); err != 0) {
          errors[i] = createError(save.backupPath, err);
          continue;
        }
      }
      if (const int err = save.file->sync(); err != 0) errors[i] = createError(save.user, err);
    }
  }
  // The backups' names, lasting before any file changes.
  std::set<std::string> folders;
  std::vector<bool> backupNamed(saves.size(), false);
  for (std::size_t i = 0; i < saves.size(); ++i) {
    Save& save = saves[i];
    if (!errors[i].empty() || !save.backup) continue;
    const std::string folder = save.backup->folder();
    const int err = save.backup->takeName(
        save.backupPath, save.backupFresh ? TempFile::Taken::Keep : TempFile::Taken::Replace);
    if (err == 0) {
      backupNamed[i] = true;
      folders.insert(folder);
    } else if (!(err == EEXIST && save.backupFresh)) {
      errors[i] = createError(save.backupPath, err);
    }
  }
  syncFolders(folders);
  // The files' names.
  folders.clear();
  for (std::size_t i = 0; i < saves.size(); ++i) {
    Save& save = saves[i];
    if (!errors[i].empty()) continue;
    const std::string folder = save.file->folder();
    if (const int err = save.file->takeName(save.path, TempFile::Taken::Replace); err != 0) {
      errors[i] = createError(save.user, err);
      // The file holds its old bytes: a backup made for this save goes with it.
      if (backupNamed[i] && save.backupFresh) ::unlink(save.backupPath.c_str());
      continue;
    }
    folders.insert(folder);
  }
  syncFolders(folders);
  return errors;
}

}  // namespace trelvo2
