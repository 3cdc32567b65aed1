// A command that streams, run on any document both whole and in pieces of a fuzzed size: the
// text, the messages and the failure are the same.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/frame/command_table.h"
#include "commands/frame/params.h"
#include "commands/frame/progress.h"
#include "commands/frame/run_command.h"
#include "commands/frame/stream_chain.h"
#include "commands/frame/stream_line_counts.h"
#include "core/document_file.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/session.h"
#include "fuzz_answers.h"

namespace {

using namespace trelvo2;

using fuzz::FuzzAnswers;

class Messages : public commands::NoWindow {
 public:
  void report(const commands::CommandResult& result) override { told += result.message + "\n"; }
  std::string told;
};

class StringSink : public TextSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// The result, the messages and the failure's text of one run.
struct Outcome {
  std::string text;
  std::string told;
  std::optional<std::string> failure;
};

const std::vector<const commands::CommandDecl*>& streamingRows() {
  static const std::vector<const commands::CommandDecl*> rows = [] {
    std::vector<const commands::CommandDecl*> found;
    for (const auto& command : commands::commandTable()) {
      if (command.stream.kind != commands::StreamDecl::Kind::Whole) found.push_back(&command);
    }
    return found;
  }();
  return rows;
}

Outcome runWhole(const commands::CommandDecl& command, const std::string& answer,
                 const std::string& file) {
  Outcome outcome;
  Session session;
  TextBuffer doc;
  loadDocumentBytes(file, doc);
  FuzzAnswers answers(answer);
  commands::SilentProgress progress;
  Messages messages;
  commands::CommandEnv env{doc, session, answers, progress, messages};
  try {
    commands::runCommand(command, env);
  } catch (const Error& e) {
    outcome.failure = e.what();
  }
  outcome.text = doc.Text();
  outcome.told = messages.told;
  return outcome;
}

// Nothing when these answers take the whole document.
std::optional<Outcome> runInPieces(const commands::CommandDecl& command, const std::string& answer,
                                   const std::string& file, std::size_t pieceSize, unsigned jobs) {
  FuzzAnswers answers(answer);
  std::optional<commands::ParamValues> values;
  try {
    values = commands::askParams(command, TextBuffer(), answers);
  } catch (const Error&) {
    return std::nullopt;
  }
  const int fd = ::memfd_create("document", MFD_CLOEXEC);
  if (fd < 0 || !writeAll(fd, file)) std::abort();
  const auto open = [&] {
    if (::lseek(fd, 0, SEEK_SET) != 0) std::abort();
    return OpenPieces(fd, "document", pieceSize, false);
  };
  std::vector<commands::StreamStep> steps = {{&command, std::move(*values)}};
  // The steps before a counted one are none: its count never fails.
  commands::countLines(steps, open, jobs);
  StringSink sink;
  Messages messages;
  auto chain = commands::StreamChain::make(std::move(steps), sink, messages);
  if (!chain) {
    ::close(fd);
    return std::nullopt;
  }
  Outcome outcome;
  try {
    OpenPieces pieces = open();
    chain->run(pieces, jobs);
  } catch (const Error& e) {
    outcome.failure = e.what();
  }
  ::close(fd);
  outcome.text = sink.text;
  outcome.told = messages.told;
  return outcome;
}

}  // namespace

// Input: one byte choosing the command, one its answers' length, one the piece size, the answer
// given to every question, and the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const auto& rows = streamingRows();
  const commands::CommandDecl& command = *rows[data[0] % rows.size()];
  const std::size_t answerLength = std::min<std::size_t>(data[1], size - 3);
  const std::size_t pieceSize = 1 + data[2] % 64;
  const unsigned jobs = 1 + data[2] / 128;
  const std::string answer(reinterpret_cast<const char*>(data + 3), answerLength);
  const std::string file(reinterpret_cast<const char*>(data + 3 + answerLength),
                         size - 3 - answerLength);
  // Open converts a UTF-16 file whole, before any piece is cut.
  if (file.size() > 2 && file.compare(0, 2, "\xFF\xFE") == 0) return 0;

  const Outcome whole = runWhole(command, answer, file);
  const std::optional<Outcome> pieces = runInPieces(command, answer, file, pieceSize, jobs);
  if (!pieces) return 0;
  if (pieces->failure != whole.failure) std::abort();
  if (!whole.failure && (pieces->text != whole.text || pieces->told != whole.told)) std::abort();
  return 0;
}
