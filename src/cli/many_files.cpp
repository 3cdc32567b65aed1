// Each file runs in a child process of its own rather than a thread: a save holds state of the
// whole process (the pending temporary file its signal handlers remove, the signals it holds back
// while it overwrites a file, the umask it reads), so files in parallel must not share one.
#include "cli/many_files.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/files_progress.h"
#include "core/error.h"
#include "core/temp_file_guard.h"

namespace trelvo2::cli {
namespace {

struct FileJob {
  std::string input;
  std::optional<std::string> output;  // with -o FOLDER
  std::uint64_t bytes = 0;            // for the progress bar
};

std::vector<FileJob> planFiles(const Options& options) {
  std::vector<FileJob> jobs;
  struct stat folder {};
  if (!options.inPlace &&
      (::stat(options.output->c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
    throw InputError("-o with several input files names a folder, and '" + *options.output +
                     "' is none");
  }
  struct Seen {
    dev_t dev;
    ino_t ino;
    const std::string* input;
  };
  std::vector<Seen> seen;
  for (const std::string& input : options.inputs) {
    FileJob job{input, std::nullopt, 0};
    struct stat st {};
    const bool exists = ::stat(input.c_str(), &st) == 0;
    if (exists && S_ISREG(st.st_mode)) job.bytes = static_cast<std::uint64_t>(st.st_size);
    if (options.inPlace) {
      // Two rewrites of one file at the same time would race for it and its backup.
      if (exists) {
        for (const Seen& s : seen) {
          if (s.dev == st.st_dev && s.ino == st.st_ino) {
            throw InputError("'" + *s.input + "' and '" + input + "' are the same file");
          }
        }
        seen.push_back({st.st_dev, st.st_ino, &input});
      }
    } else {
      const std::string name = std::filesystem::path(input).filename().string();
      if (name.empty() || name == "." || name == "..") {
        throw InputError("'" + input + "' names no file to write into the folder");
      }
      job.output = (std::filesystem::path(*options.output) / name).string();
      for (const FileJob& other : jobs) {
        if (other.output == job.output) {
          throw InputError("'" + other.input + "' and '" + input + "' would both be written to '" +
                           *job.output + "'");
        }
      }
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

// The running children, for the handler that passes an ending signal on to them and waits until
// each has finished the file it may be overwriting.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t* runningPids = nullptr;
volatile std::sig_atomic_t runningSlots = 0;

extern "C" void passOnAndDie(int sig) {
  for (std::sig_atomic_t i = 0; i < runningSlots; ++i) {
    if (runningPids[i] > 0) ::kill(static_cast<pid_t>(runningPids[i]), sig);
  }
  for (std::sig_atomic_t i = 0; i < runningSlots; ++i) {
    if (runningPids[i] > 0) ::waitpid(static_cast<pid_t>(runningPids[i]), nullptr, 0);
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Installs passOnAndDie for the parent's lifetime; a signal that is ignored stays ignored.
class PassSignalsOn {
 public:
  explicit PassSignalsOn(std::size_t slots) : pids_(new std::sig_atomic_t[slots]()) {
    runningPids = pids_.get();
    runningSlots = static_cast<std::sig_atomic_t>(slots);
    for (const int sig : kEndingSignals) {
      const auto old = std::signal(sig, passOnAndDie);
      if (old == SIG_IGN) std::signal(sig, SIG_IGN);
    }
  }
  ~PassSignalsOn() {
    restoreForOneFile();
    runningSlots = 0;
    runningPids = nullptr;
  }
  PassSignalsOn(const PassSignalsOn&) = delete;
  PassSignalsOn& operator=(const PassSignalsOn&) = delete;

  void set(std::size_t slot, pid_t pid) { pids_[slot] = pid; }

  // The handlers a one-file run has, for a child and for the parent once no child is left.
  static void restoreForOneFile() {
    for (const int sig : kEndingSignals) {
      struct sigaction now {};
      ::sigaction(sig, nullptr, &now);
      if (now.sa_handler == passOnAndDie) std::signal(sig, SIG_DFL);
    }
    removeTempFileOnSignals();
  }

 private:
  std::unique_ptr<volatile std::sig_atomic_t[]> pids_;
};

// Holds the ending signals back while a child is started, so that none comes between the fork
// and the child's pid being known to the handler, nor before the child has its own handlers.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int sig : kEndingSignals) sigaddset(&held, sig);
    ::sigprocmask(SIG_BLOCK, &held, &old_);
  }
  ~EndingSignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  // The mask before, which a child started meanwhile takes once its handlers are in place.
  const sigset_t& before() const { return old_; }
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t old_;
};

std::string readAllFrom(int fd) {
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
}

// A child's standard error as the run shows it: every line after the file's name, an error
// line ("trelvo2-cli: ...") keeping the program's name in front.
std::string labelled(const std::string& input, const std::string& text) {
  static constexpr std::string_view kProgram = "trelvo2-cli: ";
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view line(text.data() + at, end - at);
    if (line.substr(0, kProgram.size()) == kProgram) {
      out.append(kProgram);
      line.remove_prefix(kProgram.size());
    }
    out.append(input).append(": ").append(line);
    if (line.empty() || line.back() != '\n') out += '\n';
    at = end;
  }
  return out;
}

struct Running {
  pid_t pid = -1;
  int messages = -1;  // the child's standard error
  std::size_t job = 0;
};

[[noreturn]] void runChild(const Options& options, const FileJob& job, int messages,
                           const sigset_t& mask, const RunFile& runFile) {
  PassSignalsOn::restoreForOneFile();
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  ::dup2(messages, STDERR_FILENO);
  Options one = options;
  one.input = job.input;
  one.inputs = {job.input};
  if (job.output) one.output = job.output;
  const int status = runFile(one);
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  ::_exit(status);
}

}  // namespace

int runManyFiles(const Options& options, const RunFile& runFile) {
  const std::vector<FileJob> jobs = planFiles(options);
  const std::size_t slots = std::min<std::size_t>(std::max(options.jobs, 1u), jobs.size());
  std::vector<Running> running(slots);
  std::size_t next = 0, busy = 0;
  int status = 0;
  std::cout.flush();
  std::cerr.flush();
  FilesProgress progress(jobs.size(), [&] {
    std::uint64_t total = 0;
    for (const FileJob& job : jobs) total += job.bytes;
    return total;
  }());
  PassSignalsOn passOn(slots);
  auto start = [&](Running& slot, std::size_t index) {
    const int messages = ::memfd_create("trelvo2-messages", MFD_CLOEXEC);
    if (messages < 0) throw Error(std::string("cannot start a file: ") + std::strerror(errno));
    const EndingSignalsHeld held;
    const pid_t pid = ::fork();
    if (pid == 0) runChild(options, jobs[index], messages, held.before(), runFile);
    if (pid < 0) {
      const int err = errno;
      ::close(messages);
      throw Error(std::string("cannot start a file: ") + std::strerror(err));
    }
    slot = {pid, messages, index};
    passOn.set(static_cast<std::size_t>(&slot - running.data()), pid);
  };
  for (;;) {
    // A bad command line fails every file alike: no further file is started after one.
    for (Running& slot : running) {
      if (slot.pid > 0 || next == jobs.size() || status == 2) continue;
      start(slot, next++);
      ++busy;
    }
    if (busy == 0) break;
    int childStatus = 0;
    const pid_t pid = ::waitpid(-1, &childStatus, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      throw Error(std::string("cannot wait for a file: ") + std::strerror(errno));
    }
    const auto slot = std::find_if(running.begin(), running.end(),
                                   [&](const Running& r) { return r.pid == pid; });
    if (slot == running.end()) continue;
    passOn.set(static_cast<std::size_t>(slot - running.begin()), 0);
    const FileJob& job = jobs[slot->job];
    std::string text = readAllFrom(slot->messages);
    ::close(slot->messages);
    slot->pid = -1;
    --busy;
    int code = 1;
    if (WIFEXITED(childStatus)) {
      code = WEXITSTATUS(childStatus);
    } else if (WIFSIGNALED(childStatus)) {
      text +=
          "trelvo2-cli: ended by signal " + std::string(strsignal(WTERMSIG(childStatus))) + "\n";
    }
    if (!text.empty()) progress.write(labelled(job.input, text));
    progress.fileDone(job.bytes);
    status = std::max(status, code == 0 ? 0 : code == 2 ? 2 : 1);
  }
  return status;
}

}  // namespace trelvo2::cli
