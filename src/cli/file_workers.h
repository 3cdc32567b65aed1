// Worker processes that each run one file at a time and report back its exit status and what
// it printed on standard error. Files run in processes rather than threads: a save holds state
// of the whole process (the pending temporary file its signal handlers remove, the signals it
// holds back while it overwrites a file, the umask it reads), so two saves must not share one.
// A worker lives for many files, which spares a fork per file.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trelvo2::cli {

class FileWorkers {
 public:
  // Runs job number n in a worker and returns the status its run ends with.
  using RunJob = std::function<int(std::size_t n)>;

  struct Done {
    std::size_t worker;
    std::size_t job;
    int status;            // 1 for a worker that died on the job
    std::string messages;  // the job's standard error
  };

  // Starts count workers. Until the object is gone, SIGINT, SIGTERM and SIGHUP are passed on
  // to the workers, and the program ends by the signal once they have (a save being
  // overwritten finishes first).
  FileWorkers(std::size_t count, RunJob runJob);
  ~FileWorkers();
  FileWorkers(const FileWorkers&) = delete;
  FileWorkers& operator=(const FileWorkers&) = delete;

  std::size_t size() const { return workers_.size(); }
  // Gives an idle worker its next job.
  void give(std::size_t worker, std::size_t job);
  // Waits for a busy worker to finish its job; the worker is idle again.
  Done next();

 private:
  struct Worker {
    pid_t pid = -1;
    int jobs = -1;     // the parent's end of the job numbers
    int results = -1;  // the parent's end of the results
    std::size_t job = 0;
    bool busy = false;
  };
  void start(std::size_t slot);
  void stop(Worker& worker);
  [[noreturn]] void serve(int jobs, int results);

  RunJob runJob_;
  std::vector<Worker> workers_;
  struct Signals;
  std::unique_ptr<Signals> signals_;
};

}  // namespace trelvo2::cli
