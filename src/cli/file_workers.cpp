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
#include "core/save_group.h"
#include "core/temp_file_guard.h"

namespace trelvo2::cli {
namespace {

// What a worker sends back for each job of a batch, followed by `length` bytes of its standard
// error; a header whose job is kEndOfBatch ends the batch.
struct ResultHeader {
  std::uint64_t job;
  std::int64_t status;
  std::uint64_t length;
};
constexpr std::uint64_t kEndOfBatch = ~std::uint64_t{0};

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
  workers_[slot] = {pid, jobs[1], results[0], {}, false};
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
  // Standard error goes to a file in memory that is read and emptied after each job.
  const int messages = ::memfd_create("trelvo2-messages", 0);
  if (messages < 0 || ::dup2(messages, STDERR_FILENO) < 0) ::_exit(1);
  ::close(messages);
  const auto send = [&](const ResultHeader& header, std::string_view text) {
    if (!writeAll(results,
                  std::string_view(reinterpret_cast<const char*>(&header), sizeof header)) ||
        !writeAll(results, text)) {
      ::_exit(1);
    }
  };
  SaveGroup group;
  for (std::uint64_t count = 0; readFull(jobs, &count, sizeof count);) {
    std::vector<std::uint64_t> batch(count);
    if (!readFull(jobs, batch.data(), count * sizeof batch[0])) ::_exit(1);
    struct Held {
      ResultHeader header;
      std::string text;
      std::size_t save;  // its place in the group, or npos without a save
    };
    std::vector<Held> held;
    for (const std::uint64_t job : batch) {
      const std::size_t before = group.size();
      const int status = runJob_(static_cast<std::size_t>(job));
      // A save is made only for a job that ended well.
      if (status != 0) group.dropFrom(before);
      std::cout.flush();
      std::cerr.flush();
      std::fflush(nullptr);
      std::string text = readFromStart(STDERR_FILENO);
      if (::ftruncate(STDERR_FILENO, 0) != 0 || ::lseek(STDERR_FILENO, 0, SEEK_SET) != 0) {
        ::_exit(1);
      }
      held.push_back(
          {{job, status, 0}, std::move(text), group.size() > before ? before : std::string::npos});
      if (status == 2) break;
    }
    const std::vector<std::string> failed = group.commit();
    for (Held& h : held) {
      if (h.save != std::string::npos && !failed[h.save].empty()) {
        h.header.status = 1;
        h.text += "trelvo2-cli: " + failed[h.save] + "\n";
      }
      h.header.length = h.text.size();
      send(h.header, h.text);
    }
    send({kEndOfBatch, 0, 0}, {});
  }
  ::_exit(0);
}

void FileWorkers::give(std::size_t worker, std::vector<std::size_t> jobs) {
  Worker& w = workers_.at(worker);
  w.busy = true;
  // A worker that died cannot take them: next() finds its results ended and reports the jobs.
  std::vector<std::uint64_t> message{jobs.size()};
  message.insert(message.end(), jobs.begin(), jobs.end());
  w.batch = std::move(jobs);
  writeAll(w.jobs, std::string_view(reinterpret_cast<const char*>(message.data()),
                                    message.size() * sizeof message[0]));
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
      Done done{slots[k], {}};
      ResultHeader header{};
      while (readFull(worker.results, &header, sizeof header)) {
        if (header.job == kEndOfBatch) return done;
        std::string text(header.length, '\0');
        if (!readFull(worker.results, text.data(), text.size())) break;
        done.results.push_back({static_cast<std::size_t>(header.job),
                                static_cast<int>(header.status), std::move(text)});
      }
      // The worker died on the batch: its jobs not reported fail, and a fresh worker takes its
      // place.
      const pid_t pid = worker.pid;
      ::close(worker.jobs);
      ::close(worker.results);
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      signals_->pids[slots[k]] = 0;
      worker.pid = -1;
      for (std::size_t i = done.results.size(); i < worker.batch.size(); ++i) {
        done.results.push_back({worker.batch[i], 1, howItEnded(status)});
      }
      start(slots[k]);
      return done;
    }
  }
}

}  // namespace trelvo2::cli
