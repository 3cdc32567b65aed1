// Where the settings file lives: beside the program for portable use, else in the user's
// configuration folder.
#pragma once

#include <string>
#include <string_view>

namespace trelvo2 {

// What the choice depends on, gathered from the system by settingsFilePath(programPath).
struct SettingsPlaceFacts {
  std::string programPath;
  bool programFolderWritable = false;
  bool fileBesideProgramExists = false;
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME, empty when unset
  std::string home;           // $HOME, empty when unset
  // The program runs from an installed tree (its manual in the documentation folder beside its
  // bin folder): a bin folder is shared with other programs, even when the user may write it.
  bool installed = false;
};

// The program's path with its extension replaced by ".ini".
std::string iniPathBesideProgram(std::string_view programPath);

// The path beside the program when the file is already there, or when the program's folder is
// writable and the program is not installed; otherwise <config>/trelvo2/trelvo2.ini, <config> being
// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config. Without either, the path beside
// the program.
std::string settingsFilePath(const SettingsPlaceFacts& facts);

// The same, with the facts taken from the environment and the file system.
std::string settingsFilePath(const std::string& programPath);

}  // namespace trelvo2
