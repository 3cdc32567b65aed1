#include "cli/many_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/file_workers.h"
#include "cli/files_progress.h"
#include "core/error.h"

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

}  // namespace

int runManyFiles(const Options& options, const RunFile& runFile) {
  const std::vector<FileJob> jobs = planFiles(options);
  std::uint64_t bytes = 0;
  for (const FileJob& job : jobs) bytes += job.bytes;
  FilesProgress progress(jobs.size(), bytes);
  FileWorkers workers(std::min<std::size_t>(std::max(options.jobs, 1u), jobs.size()),
                      [&](std::size_t n) {
                        Options one = options;
                        one.input = jobs[n].input;
                        one.inputs = {jobs[n].input};
                        if (jobs[n].output) one.output = jobs[n].output;
                        // The files already keep the cores busy: each streams on one thread.
                        one.jobs = 1;
                        return runFile(one);
                      });
  std::size_t next = 0, busy = 0;
  // A batch holds up to 32 files and 64 MB, and a quarter of each worker's share of the files
  // left, so the workers end close together.
  const auto nextBatch = [&] {
    const std::size_t fair = std::max<std::size_t>(1, (jobs.size() - next) / (workers.size() * 4));
    const std::size_t most = std::min<std::size_t>(32, fair);
    std::vector<std::size_t> batch;
    std::uint64_t batchBytes = 0;
    while (next < jobs.size() && batch.size() < most &&
           (batch.empty() || batchBytes + jobs[next].bytes <= (std::uint64_t{64} << 20))) {
      batchBytes += jobs[next].bytes;
      batch.push_back(next++);
    }
    return batch;
  };
  int status = 0;
  for (std::size_t worker = 0; worker < workers.size() && next < jobs.size(); ++worker, ++busy) {
    workers.give(worker, nextBatch());
  }
  while (busy > 0) {
    const FileWorkers::Done done = workers.next();
    --busy;
    for (const FileWorkers::Result& result : done.results) {
      const FileJob& job = jobs[result.job];
      if (!result.messages.empty()) progress.write(labelled(job.input, result.messages));
      progress.fileDone(job.bytes);
      status = std::max(status, result.status == 0 ? 0 : result.status == 2 ? 2 : 1);
    }
    // A bad command line fails every file alike: no further file is started after one.
    if (next < jobs.size() && status != 2) {
      workers.give(done.worker, nextBatch());
      ++busy;
    }
  }
  return status;
}

}  // namespace trelvo2::cli
