/*
 * Runs the trelvo2-cli binary at TRELVO2_CLI_PATH in a child process started with posix_spawnp,
 * optionally behind launcher words such as setpriv, with its standard input, output and error tied
 * to files. runThrough makes a TempDir per run, spawns into its out and err files, waits for the
 * child and reads both files back before the folder is removed.
 */
#include "support/run_cli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// Passed to posix_spawnp so the child inherits the parent's environment as it is at the call.
extern char** environ;

namespace trelvo2::testing_support {

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Read in one piece where the size is known, as tests compare files of many megabytes.
  std::error_code noSize;
  const auto size = std::filesystem::file_size(path, noSize);
  // Where no size is known, as for a device, or the path is missing, the stream is read to its
  // end; a missing file gives an empty string.
  if (noSize || !std::filesystem::is_regular_file(path, noSize)) {
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // Trimmed to what was read, in case the file shrank after its size was taken.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trelvo2-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the string itself and creates the folder.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code form keeps the destructor from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

pid_t spawnCli(const std::vector<std::string>& args, const std::string& stdinFile,
               const std::string& outPath, const std::string& errPath,
               const std::vector<std::string>& launcher) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // An empty stdinFile gives /dev/null, so the child never reads the test process's own input.
  posix_spawn_file_actions_addopen(
      &actions, STDIN_FILENO, stdinFile.empty() ? "/dev/null" : stdinFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Worked: runCliAs(1234, 4321, {"a"}) gives setpriv --reuid=1234 --regid=4321 --clear-groups,
  // the CLI path, then a.
  std::vector<std::string> argv = launcher;
  argv.push_back(TRELVO2_CLI_PATH);
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp searches PATH for cargv[0], which the bare launcher name setpriv needs.
  if (posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

namespace {

CliResult runThrough(const std::vector<std::string>& launcher, const std::vector<std::string>& args,
                     const std::string& stdinFile) {
  TempDir dir;
  const std::string outPath = (dir / "out").string();
  const std::string errPath = (dir / "err").string();
  CliResult result;
  const pid_t pid = spawnCli(args, stdinFile, outPath, errPath, launcher);
  if (pid > 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal keeps -1, as does a failed spawn.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  result.out = readBytes(outPath);
  result.err = readBytes(errPath);
  return result;
}

}  // namespace

CliResult runCli(const std::vector<std::string>& args, const std::string& stdinFile) {
  return runThrough({}, args, stdinFile);
}

CliResult runCliAs(uid_t uid, gid_t gid, const std::vector<std::string>& args) {
  return runThrough({"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
                     "--clear-groups"},
                    args, {});
}

}  // namespace trelvo2::testing_support
