// Runs trelvo2-cli in a child process and collects what it printed.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace trelvo2::testing_support {

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// args are passed as they are (no shell); stdinFile, when not empty, becomes standard input.
CliResult runCli(const std::vector<std::string>& args, const std::string& stdinFile = {});

// The same as another user, through setpriv, without supplementary groups (needs root).
CliResult runCliAs(uid_t uid, gid_t gid, const std::vector<std::string>& args);

// Starts trelvo2-cli after the launcher's words (a command that runs it, or none) with standard
// output and error going to the given files; returns its process id, or -1. The caller waits.
pid_t spawnCli(const std::vector<std::string>& args, const std::string& stdinFile,
               const std::string& outPath, const std::string& errPath,
               const std::vector<std::string>& launcher = {});

std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace trelvo2::testing_support
