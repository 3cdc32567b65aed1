#include "cli/file_workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "core/error.h"
#include "core/file_io.h"
#include "core/temp_file_guard.h"

namespace trelvo2::cli {
namespace {

// What a worker sends back after each job, followed by `length` bytes of its standard error.
struct ResultHeader {
  std::uint64_t job;
  std::int64_t status;
  std::uint64_t length;
};

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The workers, for the handler that passes an ending signal on to them and waits until each has
// finished the file it may be overwriting.
volatile std::sig_atomic_t* workerPids = nullptr;
volatile std::sig_atomic_t workerSlots = 0;

extern "C" void passOnAndDie(int sig) {
  for (std::sig_atomic_t i = 0; i < workerSlots; ++i) {
    if (workerPids[i] > 0) ::kill(static_cast<pid_t>(workerPids[i]), sig);
  }
  for (std::sig_atomic_t i = 0; i < workerSlots; ++i) {
    if (workerPids[i] > 0) ::waitpid(static_cast<pid_t>(workerPids[i]), nullptr, 0);
  }
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Holds the ending signals back while a worker is started, so that none comes between the fork
// and the worker's pid being known to the handler, nor before the worker has its own handlers.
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
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
  // The mask before, which a worker takes once its handlers are in place.
  const sigset_t& before() const { return old_; }

 private:
  sigset_t old_;
};

bool readFull(int fd, void* data, std::size_t size) {
  auto* at = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string readFromStart(int fd) {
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

std::string howItEnded(int status) {
  if (WIFSIGNALED(status)) {
    return std::string("trelvo2-cli: ended by signal ") + strsignal(WTERMSIG(status)) + "\n";
  }
  return "trelvo2-cli: ended with status " + std::to_string(WEXITSTATUS(status)) + "\n";
}

}  // namespace

// The parent's handlers while workers run: ending signals passed on, and a worker that died
// turning a write of its next job into an error instead of SIGPIPE.
struct FileWorkers::Signals {
  explicit Signals(std::size_t slots) : pids(new std::sig_atomic_t[slots]()) {
    workerPids = pids.get();
    workerSlots = static_cast<std::sig_atomic_t>(slots);
    for (const int sig : kEndingSignals) {
      if (std::signal(sig, passOnAndDie) == SIG_IGN) std::signal(sig, SIG_IGN);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &oldPipe);
  }
  ~Signals() {
    restoreForOneFile();
    workerSlots = 0;
    workerPids = nullptr;
  }
  Signals(const Signals&) = delete;
  Signals& operator=(const Signals&) = delete;

  // The handlers of a one-file run, for a worker and for the parent once no worker is left.
  void restoreForOneFile() const {
    for (const int sig : kEndingSignals) {
      struct sigaction now {};
      ::sigaction(sig, nullptr, &now);
      if (now.sa_handler == passOnAndDie) std::signal(sig, SIG_DFL);
    }
    removeTempFileOnSignals();
    ::sigaction(SIGPIPE, &oldPipe, nullptr);
  }

  std::unique_ptr<volatile std::sig_atomic_t[]> pids;
  struct sigaction oldPipe {};
};

FileWorkers::FileWorkers(std::size_t count, RunJob runJob)
    : runJob_(std::move(runJob)), workers_(count), signals_(std::make_unique<Signals>(count)) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  try {
    for (std::size_t slot = 0; slot < count; ++slot) start(slot);
  } catch (...) {
    for (Worker& worker : workers_) stop(worker);
    throw;
  }
}

FileWorkers::~FileWorkers() {
  for (Worker& worker : workers_) stop(worker);
}

void FileWorkers::start(std::size_t slot) {
  int jobs[2], results[2];
  if (::pipe2(jobs, O_CLOEXEC) != 0) {
    throw Error(std::string("cannot start a worker: ") + std::strerror(errno));
  }
  if (::pipe2(results, O_CLOEXEC) != 0) {
    const int err = errno;
    ::close(jobs[0]);
    ::close(jobs[1]);
    throw Error(std::string("cannot start a worker: ") + std::strerror(err));
  }
  const EndingSignalsHeld held;
  const pid_t pid = ::fork();
  if (pid == 0) {
    signals_->restoreForOneFile();
    ::sigprocmask(SIG_SETMASK, &held.before(), nullptr);
    // Only the parent may hold the other ends, or a worker would never see its jobs end.
    for (const Worker& other : workers_) {
      if (other.pid > 0) {
        ::close(other.jobs);
        ::close(other.results);
      }
    }
    ::close(jobs[1]);
    ::close(results[0]);
    serve(jobs[0], results[1]);
  }
  ::close(jobs[0]);
  ::close(results[1]);
  if (pid < 0) {
    const int err = errno;
    ::close(jobs[1]);
    ::close(results[0]);
    throw Error(std::string("cannot start a worker: ") + std::strerror(err));
  }
  workers_[slot] = {pid, jobs[1], results[0], 0, false};
  signals_->pids[slot] = pid;
}

void FileWorkers::stop(Worker& worker) {
  if (worker.pid <= 0) return;
  ::close(worker.jobs);  // the worker ends when it reads no further job
  ::close(worker.results);
  while (::waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  signals_->pids[static_cast<std::size_t>(&worker - workers_.data())] = 0;
  worker.pid = -1;
}

void FileWorkers::serve(int jobs, int results) {
  // Standard error goes to a file in memory that is sent back and emptied after each job.
  const int messages = ::memfd_create("trelvo2-messages", 0);
  if (messages < 0 || ::dup2(messages, STDERR_FILENO) < 0) ::_exit(1);
  ::close(messages);
  for (std::uint64_t job = 0; readFull(jobs, &job, sizeof job);) {
    const int status = runJob_(static_cast<std::size_t>(job));
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const std::string text = readFromStart(STDERR_FILENO);
    const ResultHeader header{job, status, text.size()};
    if (!writeAll(results,
                  std::string_view(reinterpret_cast<const char*>(&header), sizeof header)) ||
        !writeAll(results, text) || ::ftruncate(STDERR_FILENO, 0) != 0 ||
        ::lseek(STDERR_FILENO, 0, SEEK_SET) != 0) {
      ::_exit(1);
    }
  }
  ::_exit(0);
}

void FileWorkers::give(std::size_t worker, std::size_t job) {
  Worker& w = workers_.at(worker);
  w.job = job;
  w.busy = true;
  // A worker that died cannot take it: next() finds its results ended and reports the job.
  const std::uint64_t number = job;
  writeAll(w.jobs, std::string_view(reinterpret_cast<const char*>(&number), sizeof number));
}

FileWorkers::Done FileWorkers::next() {
  std::vector<pollfd> polled;
  std::vector<std::size_t> slots;
  for (std::size_t slot = 0; slot < workers_.size(); ++slot) {
    if (!workers_[slot].busy) continue;
    polled.push_back({workers_[slot].results, POLLIN, 0});
    slots.push_back(slot);
  }
  if (polled.empty()) throw Error("no file is being worked on");
  for (;;) {
    if (::poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw Error(std::string("cannot wait for a file: ") + std::strerror(errno));
    }
    for (std::size_t k = 0; k < polled.size(); ++k) {
      if (polled[k].revents == 0) continue;
      Worker& worker = workers_[slots[k]];
      worker.busy = false;
      ResultHeader header{};
      Done done{slots[k], worker.job, 1, {}};
      if (readFull(worker.results, &header, sizeof header)) {
        done.messages.resize(header.length);
        if (readFull(worker.results, done.messages.data(), done.messages.size())) {
          done.status = static_cast<int>(header.status);
          return done;
        }
      }
      // The worker died on the job: a fresh one takes its place.
      const pid_t pid = worker.pid;
      ::close(worker.jobs);
      ::close(worker.results);
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      signals_->pids[slots[k]] = 0;
      worker.pid = -1;
      done.messages = howItEnded(status);
      start(slots[k]);
      return done;
    }
  }
}

}  // namespace trelvo2::cli
