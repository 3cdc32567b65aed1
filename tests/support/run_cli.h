// Runs trelvo2-cli in a child process and collects what it printed.
#pragma once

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
