#include "cli/streaming_run.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "cli/option_params.h"
#include "cli/standard_output.h"
#include "cli/stderr_messages.h"
#include "commands/frame/stream_chain.h"
#include "commands/frame/stream_line_counts.h"
#include "core/error.h"
#include "core/file_facts.h"
#include "core/file_io.h"
#include "core/open_pieces.h"

namespace trelvo2::cli {
namespace {

using commands::StreamStep;

// The parameter values of every step, read as the whole document's run would read them. A
// value a later step would take from the document (the caret, a selection) is known only
// there; so is one that fails.
std::optional<std::vector<StreamStep>> readSteps(const Options& options) {
  std::vector<StreamStep> steps;
  const TextBuffer fresh;
  for (const CommandStep& step : options.steps) {
    if (!steps.empty()) {
      for (const commands::ParamDecl& param : step.command->params) {
        if (param.initial.text && param.ask != commands::Ask::Never &&
            !step.given.count(std::string(param.name))) {
          return std::nullopt;
        }
      }
    }
    OptionParams source(step);
    try {
      std::optional<commands::ParamValues> values = askParams(*step.command, fresh, source);
      if (!values) return std::nullopt;
      steps.push_back({step.command, std::move(*values)});
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return steps;
}

// A quarter megabyte a piece, which stays in the cache from its read through the chain to its
// write; with many threads less, so that the 2 jobs + 2 pieces held stay a few MB.
std::size_t pieceSizeFor(unsigned jobs) {
  constexpr std::size_t kPiece = std::size_t{1} << 18;
  return std::clamp<std::size_t>((std::size_t{16} << 20) / (2 * jobs + 2), 64 << 10, kPiece);
}

// Reads up to n bytes, fewer only at the end.
std::string readLead(int fd, const std::string& name, std::size_t n) {
  std::string lead(n, '\0');
  std::size_t got = 0;
  while (got < n) {
    const ssize_t k = ::read(fd, lead.data() + got, n - got);
    if (k < 0 && errno == EINTR) continue;
    if (k < 0) throw Error(openError(name, errno));
    if (k == 0) break;
    got += static_cast<std::size_t>(k);
  }
  lead.resize(got);
  return lead;
}

// Open converts a UTF-16 file whole.
bool isUtf16(std::string_view lead) {
  return lead.size() > 2 && static_cast<unsigned char>(lead[0]) == 0xFF &&
         static_cast<unsigned char>(lead[1]) == 0xFE;
}

// Puts the bytes already read back in front of the rest of standard input, for the whole
// document's read: a file is sought back, a pipe's bytes go to a file of their own.
void giveBackStandardInput(std::string_view lead, off_t at) {
  if (at >= 0 && ::lseek(STDIN_FILENO, at, SEEK_SET) == at) return;
  const int fd = ::memfd_create("trelvo2-input", MFD_CLOEXEC);
  if (fd < 0) throw Error(openError("standard input", errno));
  bool copied = writeAll(fd, lead);
  std::string chunk(std::size_t{1} << 16, '\0');
  for (ssize_t n; copied && (n = ::read(STDIN_FILENO, chunk.data(), chunk.size())) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    copied = n > 0 && writeAll(fd, std::string_view(chunk.data(), static_cast<std::size_t>(n)));
  }
  const int err = errno;
  if (!copied || ::dup2(fd, STDIN_FILENO) < 0 || ::lseek(STDIN_FILENO, 0, SEEK_SET) != 0) {
    ::close(fd);
    throw Error(openError("standard input", copied ? errno : err));
  }
  ::close(fd);
}

class InputFd {
 public:
  explicit InputFd(const Options& options) {
    if (!options.input || *options.input == "-") return;
    name_ = *options.input;
    fd_ = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) throw Error(openError(name_, errno));
  }
  ~InputFd() {
    if (fd_ != STDIN_FILENO) ::close(fd_);
  }
  InputFd(const InputFd&) = delete;
  InputFd& operator=(const InputFd&) = delete;
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  bool standardInput() const { return fd_ == STDIN_FILENO; }

 private:
  int fd_ = STDIN_FILENO;
  std::string name_ = "standard input";
};

bool streams(const Options& options) {
  return options.action == Options::Action::Run && !options.openMode && !options.selection;
}

// Where the result goes when it is saved: over the input with its backup (-i), or to a file.
std::unique_ptr<StreamedSave> startSave(const Options& options) {
  if (options.inPlace) return StreamedSave::begin(*options.input, true);
  return StreamedSave::begin(*options.output, false);
}

// As the whole document's save: the file saved over must still be there.
void commitSave(const Options& options, StreamedSave& save) {
  if (options.inPlace && !fileFacts(*options.input)) {
    throw Error("cannot write " + *options.input + ": " + std::strerror(errno));
  }
  save.commit();
}

// A step that needs the lines of the text it gets streams only from a regular file, which a
// first pass counts before it is read again from where it stood; a pipe is read only once.
bool countLinesOfFile(const Options& options, const InputFd& input,
                      std::vector<StreamStep>& steps) {
  struct stat st {};
  if (::fstat(input.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const off_t at = ::lseek(input.fd(), 0, SEEK_CUR);
  if (at < 0) return false;
  const auto rewind = [&] {
    if (::lseek(input.fd(), at, SEEK_SET) != at) throw Error(openError(input.name(), errno));
  };
  const bool utf16 = !options.raw && isUtf16(readLead(input.fd(), input.name(), 3));
  rewind();
  if (utf16) return false;
  const std::size_t pieceSize = pieceSizeFor(options.jobs);
  const bool counted = commands::countLines(
      steps,
      [&] {
        rewind();
        return OpenPieces(input.fd(), input.name(), pieceSize, options.raw);
      },
      options.jobs);
  rewind();
  return counted;
}

}  // namespace

bool runStreaming(const Options& options) {
  if (!streams(options)) return false;
  std::optional<std::vector<StreamStep>> steps = readSteps(options);
  if (!steps) return false;
  std::optional<InputFd> input;
  if (commands::needsLineCounts(*steps)) {
    if (!commands::streamsOnceCounted(*steps)) return false;
    input.emplace(options);
    if (!countLinesOfFile(options, *input, *steps)) return false;
  }
  const bool saved = options.inPlace || !isStandardOutput(options.output);
  std::unique_ptr<StreamedSave> save;
  StandardOutput out =
      saved
          ? StandardOutput(options.toUtf8, [&save](std::string_view bytes) { save->write(bytes); })
          : StandardOutput(options.toUtf8);
  MessagesToStderr messages;
  std::unique_ptr<commands::StreamChain> chain =
      commands::StreamChain::make(std::move(*steps), out, messages);
  if (!chain) return false;

  if (!input) input.emplace(options);
  // Opened once the input has opened, as the whole document's save comes after its read.
  if (saved && !(save = startSave(options))) return false;
  const off_t at = ::lseek(input->fd(), 0, SEEK_CUR);
  std::string lead = readLead(input->fd(), input->name(), 3);
  if (!options.raw && isUtf16(lead)) {
    if (input->standardInput()) giveBackStandardInput(lead, at);
    return false;
  }
  const unsigned jobs = options.jobs;
  // A command may give its result in storage of its own and free the piece's: kept in the heap
  // instead of mapped afresh each time, such buffers are not faulted in page by page per piece.
  ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
  ::mallopt(M_TRIM_THRESHOLD, 128 << 20);
  OpenPieces pieces(input->fd(), input->name(), pieceSizeFor(jobs), options.raw, std::move(lead));
  chain->run(pieces, jobs);
  reportLost(out.finish(), kNoUnicodeForm);
  if (save) commitSave(options, *save);
  return true;
}

}  // namespace trelvo2::cli
