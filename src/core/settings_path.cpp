/*
 * Decides where the settings file lives. The facts overload chooses from a SettingsPlaceFacts
 * value alone. The programPath overload gathers those facts from the file system and environment,
 * then hands them over.
 */
#include "core/settings_path.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace trelvo2 {
namespace fs = std::filesystem;

std::string iniPathBesideProgram(std::string_view programPath) {
  return fs::path(programPath).replace_extension(".ini").string();
}

std::string settingsFilePath(const SettingsPlaceFacts& facts) {
  const std::string beside = iniPathBesideProgram(facts.programPath);
  // An existing file beside the program wins even in an installed tree. For example, with
  // /usr/bin/trelvo2.ini present, that path is kept.
  if ((facts.programFolderWritable && !facts.installed) || facts.fileBesideProgramExists) {
    return beside;
  }
  // A relative $XDG_CONFIG_HOME is invalid by the base-directory rules and is ignored.
  fs::path config;
  if (fs::path(facts.xdgConfigHome).is_absolute()) {
    config = facts.xdgConfigHome;
  } else if (!facts.home.empty()) {
    config = fs::path(facts.home) / ".config";
  } else {
    return beside;
  }
  return (config / "trelvo2" / "trelvo2.ini").string();
}

std::string settingsFilePath(const std::string& programPath) {
  SettingsPlaceFacts facts;
  facts.programPath = programPath;
  const std::string beside = iniPathBesideProgram(programPath);
  std::error_code ec;
  const fs::path folder = fs::path(beside).parent_path();
  // A bare program name has an empty parent, so the current folder is tested instead.
  facts.programFolderWritable = ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
  // With ec, a failing check reads as false instead of throwing.
  facts.fileBesideProgramExists = fs::exists(beside, ec);
  facts.installed =
      fs::is_directory(fs::path(programPath).parent_path() / TRELVO2_DOC_FROM_BIN, ec);
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) facts.xdgConfigHome = xdg;
  if (const char* home = std::getenv("HOME")) facts.home = home;
  return settingsFilePath(facts);
}

}  // namespace trelvo2
