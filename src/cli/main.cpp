// trelvo2-cli: the editor's document commands on files and pipes.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/many_files.h"
#include "cli/option_params.h"
#include "cli/standard_output.h"
#include "cli/stderr_messages.h"
#include "cli/streaming_run.h"
#include "cli/terminal_progress.h"
#include "codes/extended_open.h"
#include "codes/jconvert_detect.h"
#include "commands/frame/run_command.h"
#include "core/document_file.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/session.h"
#include "core/sjis_utf8.h"
#include "core/temp_file_guard.h"
#include "core/text_buffer.h"

namespace {

using trelvo2::Error;

Error writeError(const std::string& name) {
  return Error("cannot write " + name + ": " + std::strerror(errno));
}

// -i replaces the file and keeps its backup, which only a regular file can have.
void checkRewritable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    throw Error("cannot rewrite " + path + " in place: not a regular file");
  }
}

using trelvo2::cli::MessagesToStderr;
using trelvo2::cli::reportLost;

// The document read through a decoding step.
void openInput(const trelvo2::cli::Options& options, trelvo2::Session& session,
               trelvo2::TextBuffer& doc, bool fromFile) {
  trelvo2::ExtendedOpenResult result;
  if (fromFile) {
    result = trelvo2::extendedOpen(session, doc, *options.input, *options.openMode);
    session.OpenDialog1.InitialDir = trelvo2::folderOf(*options.input);
    session.SaveDialog1.InitialDir = session.OpenDialog1.InitialDir;
  } else {
    std::string text;
    result = trelvo2::convertForOpen(trelvo2::readWholeFile("/dev/stdin"), *options.openMode, text);
    doc.SetText(std::move(text));
  }
  doc.SetModified(false);
  reportLost(result.lost, "characters that Shift_JIS cannot hold became \"?\"");
}

// The document as the options say: read as Open reads a file, through a decoding step with
// --open, or byte for byte with --raw.
void loadInput(const trelvo2::cli::Options& options, trelvo2::Session& session,
               trelvo2::TextBuffer& doc) {
  const bool fromFile = options.input && *options.input != "-";
  if (options.openMode) {
    openInput(options, session, doc, fromFile);
    return;
  }
  // The document is read once for the commands that follow: with room for one that lengthens it.
  constexpr auto spare = trelvo2::Spare::ForRewrite;
  if (fromFile && !options.raw) {
    trelvo2::openDocument(session, doc, *options.input, trelvo2::folderOf(*options.input));
    return;
  }
  // Standard input is read from its descriptor, so a socket or a file already read in part
  // gives what is left of it.
  std::string bytes = fromFile ? trelvo2::readWholeFile(*options.input, spare)
                               : trelvo2::readWholeFd(STDIN_FILENO, "standard input", spare);
  if (options.raw) {
    doc.SetText(std::move(bytes));
  } else {
    trelvo2::loadDocumentBytes(std::move(bytes), doc);
  }
  doc.SetModified(false);
  if (fromFile) {
    session.OpenDialog1 = {*options.input, trelvo2::folderOf(*options.input)};
    session.SaveDialog1 = session.OpenDialog1;
  }
}

void finishStandardOutput(trelvo2::cli::StandardOutput& out) {
  reportLost(out.finish(), trelvo2::cli::kNoUnicodeForm);
}

// The document as the result, unless the last command already wrote it there itself.
void writeToStandardOutput(trelvo2::cli::StandardOutput& out, const trelvo2::TextBuffer& doc) {
  if (!out.taken()) out.write(doc.Text());
  finishStandardOutput(out);
}

// A decoding open that no command follows, with the result going to standard output: nothing
// reads the text but the output, so it goes there in pieces as it is decoded.
bool decodesStraightOut(const trelvo2::cli::Options& options) {
  return options.action == trelvo2::cli::Options::Action::Run && options.openMode &&
         trelvo2::opensInPieces(*options.openMode) && options.steps.empty() && !options.inPlace &&
         trelvo2::cli::isStandardOutput(options.output);
}

void decodeStraightOut(const trelvo2::cli::Options& options) {
  trelvo2::cli::StandardOutput out(options.toUtf8);
  const bool fromFile = options.input && *options.input != "-";
  trelvo2::extendedOpenTo(fromFile ? *options.input : "/dev/stdin", *options.openMode, out);
  finishStandardOutput(out);
}

// -i saves the document over its file; -o FILE is saved as the editor saves (links written
// through, anything but a regular file written in place).
void writeWhole(const trelvo2::cli::Options& options, trelvo2::Session& session,
                trelvo2::TextBuffer& doc) {
  if (options.toUtf8) {
    trelvo2::ConvertedText utf8 = trelvo2::sjisToUtf8(doc.Text());
    reportLost(utf8.lost, trelvo2::cli::kNoUnicodeForm);
    if (!options.inPlace) {
      trelvo2::writeFileAtomically(*options.output, utf8.bytes);
      return;
    }
    doc.SetText(std::move(utf8.bytes));
  }
  if (!options.inPlace) {
    trelvo2::writeFileAtomically(*options.output, doc.Text());
  } else if (trelvo2::saveDocument(session, doc) == trelvo2::SaveOutcome::NoFile) {
    throw writeError(*options.input);
  }
}

int run(const trelvo2::cli::Options& options) {
  using trelvo2::cli::Options;
  if (options.action == Options::Action::Help) {
    std::cout << trelvo2::cli::usageText();
    return 0;
  }
  if (options.action == Options::Action::List) {
    std::cout << trelvo2::cli::listText();
    return 0;
  }

  if (options.inPlace) checkRewritable(*options.input);
  if (decodesStraightOut(options)) {
    decodeStraightOut(options);
    return 0;
  }
  if (trelvo2::cli::runStreaming(options)) return 0;
  trelvo2::Session session;
  trelvo2::TextBuffer doc;
  loadInput(options, session, doc);
  if (options.action == Options::Action::Kind) {
    const std::string_view kind =
        doc.GetTextLen() == 0 ? std::string_view()
                              : trelvo2::charCodeKindText(trelvo2::DetectCharCode(doc.Text()));
    std::cout << kind << "\n";
    return 0;
  }
  if (options.selection) doc.SetSelection(options.selection->start, options.selection->length);
  std::optional<trelvo2::cli::StandardOutput> toStdout;
  if (!options.inPlace && trelvo2::cli::isStandardOutput(options.output)) {
    toStdout.emplace(options.toUtf8);
  }
  for (const auto& step : options.steps) {
    trelvo2::cli::OptionParams params(step);
    trelvo2::cli::TerminalProgress progress;
    MessagesToStderr window;
    trelvo2::commands::CommandEnv env{doc, session, params, progress, window};
    // The last command's text is the result, which nothing reads after it.
    if (toStdout && &step == &options.steps.back()) env.output = &*toStdout;
    runCommand(*step.command, env);
  }
  if (toStdout) {
    writeToStandardOutput(*toStdout, doc);
  } else {
    writeWhole(options, session, doc);
  }
  return 0;
}

// The work with its errors reported: the status the program ends with.
template <class Work>
int reportErrors(const Work& work) {
  try {
    return work();
  } catch (const trelvo2::InputError& e) {
    std::cerr << "trelvo2-cli: " << e.what() << "\n";
    return 2;
  } catch (const std::bad_alloc&) {
    std::cerr << "trelvo2-cli: メモリが不足しています\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "trelvo2-cli: " << e.what() << "\n";
    return 1;
  }
}

// One input to one output, as each of several files runs too.
int runFile(const trelvo2::cli::Options& options) {
  return reportErrors([&] { return run(options); });
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  trelvo2::cli::Options options;
  try {
    options = trelvo2::cli::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const Error& e) {
    std::cerr << "trelvo2-cli: " << e.what() << "\nTry 'trelvo2-cli --help'.\n";
    return 2;
  }
  trelvo2::removeTempFileOnSignals();
  if (options.inputs.size() > 1) {
    return reportErrors([&] { return trelvo2::cli::runManyFiles(options, runFile); });
  }
  return reportErrors([&] { return run(options); });
}
