// A file opened from any bytes, one declared command run on it with fuzzed answers to its
// questions, then saved: the saved file holds exactly the document's bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/frame/command_table.h"
#include "commands/frame/params.h"
#include "commands/frame/progress.h"
#include "commands/frame/run_command.h"
#include "core/document_file.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/session.h"
#include "fuzz_answers.h"

namespace {

using namespace trelvo2;

using fuzz::FuzzAnswers;

// In memory where the system has such a folder, as a save syncs its file to the disk; removed
// when the run ends.
const std::string& scratchFile() {
  static const std::string path =
      std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
      "/trelvo2-fuzz-document-" + std::to_string(::getpid());
  static const int removed = std::atexit([] { ::unlink(path.c_str()); });
  (void)removed;
  return path;
}

}  // namespace

// Input: one byte choosing the command, one byte giving the answer's length, the answer, and
// the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto& table = commands::commandTable();
  const commands::CommandDecl& command = table[data[0] % table.size()];
  const std::size_t answerLength = std::min<std::size_t>(data[1], size - 2);
  const std::string answer(reinterpret_cast<const char*>(data + 2), answerLength);
  std::string file(reinterpret_cast<const char*>(data + 2 + answerLength), size - 2 - answerLength);

  Session session;
  TextBuffer doc;
  loadDocumentBytes(std::move(file), doc);
  FuzzAnswers answers(answer);
  commands::SilentProgress progress;
  commands::NoWindow window;
  commands::CommandEnv env{doc, session, answers, progress, window};
  try {
    commands::runCommand(command, env);
  } catch (const Error&) {
    // An answer the command cannot take ends it, as in the editor.
  }
  writeFileAtomically(scratchFile(), doc.Text());
  if (readWholeFile(scratchFile()) != doc.Text()) std::abort();
  return 0;
}
