// Worker processes that each run a batch of files, one file at a time, and report back each
// file's exit status and what it printed on standard error. Files run in processes rather than
// threads: a save holds state of the whole process (the pending temporary file its signal
// handlers remove, the signals it holds back while it overwrites a file, the umask it reads), so
// two saves must not share one. A worker lives for many files, which spares a fork per file. The
// saves of a batch are made together at its end (see save_group.h), so a batch costs the disk a
// few syncs instead of a few for each file; a file's result is reported once its save is made.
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

  struct Result {
    std::size_t job;
    int status;            // 1 for a worker that died on the batch
    std::string messages;  // the job's standard error
  };
  struct Done {
    std::size_t worker;
    // In the order given; a batch ends at a job whose status is 2 (a bad command line), and
    // the jobs after it are not run.
    std::vector<Result> results;
  };

  // Starts count workers. Until the object is gone, SIGINT, SIGTERM and SIGHUP are passed on
  // to the workers, and the program ends by the signal once they have (a save being
  // overwritten finishes first).
  FileWorkers(std::size_t count, RunJob runJob);
  ~FileWorkers();
  FileWorkers(const FileWorkers&) = delete;
  FileWorkers& operator=(const FileWorkers&) = delete;

  std::size_t size() const { return workers_.size(); }
  // Gives an idle worker its next batch of jobs (at least one).
  void give(std::size_t worker, std::vector<std::size_t> jobs);
  // Waits for a busy worker to finish its batch; the worker is idle again.
  Done next();

 private:
  struct Worker {
    pid_t pid = -1;
    int jobs = -1;     // the parent's end of the job numbers
    int results = -1;  // the parent's end of the results
    std::vector<std::size_t> batch;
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
