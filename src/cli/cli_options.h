// The command line of trelvo2-cli.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "codes/extended_open.h"
#include "commands/frame/command_table.h"
#include "core/text_buffer_ports.h"

namespace trelvo2::cli {

struct CommandStep {
  const commands::CommandDecl* command;
  std::map<std::string, std::string> given;  // parameter values, Shift_JIS
  // A recipe's step: every value given, a list as its lines rather than a file's name.
  bool fromRecipe = false;
};

struct Selection {
  Pos start = 0;
  Pos length = 0;
};

struct Options {
  enum class Action { Run, Help, List, Kind } action = Action::Run;
  std::vector<CommandStep> steps;
  std::optional<std::string> input;    // absent or "-": standard input
  std::vector<std::string> inputs;     // every FILE given, in order; several need -i or -o FOLDER
  std::optional<std::string> output;   // -o OUT
  bool inPlace = false;                // -i
  bool raw = false;                    // --raw: the input's bytes become the document as they are
  std::optional<Selection> selection;  // --select=START[,LENGTH]
  std::optional<OpenMode> openMode;    // --open=MODE: read the input as an extended open does
  bool toUtf8 = false;                 // --to=utf-8: write the result as UTF-8
  unsigned jobs = 1;                   // --jobs=N; when not given, the number of cores
};

// Throws Error with a one-line reason for a bad command line. Parameter values are converted
// from the locale's character set to Shift_JIS. A recipe (--recipe=FILE) is read here, so one
// with a fault runs nothing.
Options parseOptions(const std::vector<std::string>& args);

std::string usageText();
std::string listText();
// The value a parameter takes, as --list and the man page name it ("INTEGER", "TEXT", ...).
const char* kindText(commands::ParamKind kind);
// How a command streams, as --list and the man page say it; empty when it needs the whole
// document.
std::string_view streamText(const commands::StreamDecl& stream);

}  // namespace trelvo2::cli
