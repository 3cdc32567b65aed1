#include "cli/cli_options.h"

#include <algorithm>

#include "cli/locale_text.h"
#include "core/error.h"
#include "core/int_text.h"

namespace trelvo2::cli {
namespace {

bool takesParam(const commands::CommandDecl& command, const std::string& name) {
  return std::any_of(command.params.begin(), command.params.end(),
                     [&](const commands::ParamDecl& p) { return p.name == name; });
}

bool isFlag(const commands::CommandDecl& command, const std::string& name) {
  return std::any_of(command.params.begin(), command.params.end(), [&](const auto& p) {
    return p.name == name && p.kind == commands::ParamKind::Flag;
  });
}

Selection parseSelection(const std::string& value) {
  const auto comma = value.find(',');
  const std::optional<int> start = parseInt(value.substr(0, comma));
  const std::optional<int> length =
      comma == std::string::npos ? std::optional<int>(0) : parseInt(value.substr(comma + 1));
  if (!start || !length || *start < 0 || *length < 0) {
    throw Error("--select needs START or START,LENGTH (byte offsets), not '" + value + "'");
  }
  return {*start, *length};
}

}  // namespace

const char* kindText(commands::ParamKind kind) {
  switch (kind) {
    case commands::ParamKind::Integer:
      return "INTEGER";
    case commands::ParamKind::Text:
      return "TEXT";
    case commands::ParamKind::List:
      return "LISTFILE";
    case commands::ParamKind::Choice:
      return "CHOICE";
    case commands::ParamKind::Flag:
      return "0|1";
  }
  return "";
}

namespace {

// --help, --list and --kind each do one thing instead of running commands: any two of them,
// or one of them with a command or an output, is a mistake rather than a choice to make.
void checkActions(const Options& options, int actionsGiven) {
  if (actionsGiven > 1) throw Error("only one of --help, --list and --kind may be given");
  if (options.action == Options::Action::Run) return;
  if (!options.steps.empty()) throw Error("-c cannot be used with --help, --list or --kind");
  if (options.output || options.inPlace) {
    throw Error("-o and -i cannot be used with --help, --list or --kind");
  }
  if (options.action != Options::Action::Kind && options.input) {
    throw Error("--help and --list take no input file");
  }
}

OpenMode parseOpenMode(const std::string& value) {
  const OpenModeDecl* decl = findOpenMode(value);
  if (!decl) throw Error("--open takes one of the modes --list shows, not '" + value + "'");
  return decl->mode;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options options;
  int actionsGiven = 0;
  bool optionsEnded = false;
  auto setAction = [&](Options::Action action) {
    options.action = action;
    ++actionsGiven;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto needValue = [&](const char* what) -> const std::string& {
      if (i + 1 >= args.size()) throw Error(std::string(what) + " needs a value");
      return args[++i];
    };
    const auto eq = arg.find('=');
    const std::string key = arg.substr(0, eq);
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      if (options.input) throw Error("more than one input file given");
      options.input = arg;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      setAction(Options::Action::Help);
    } else if (arg == "--list" &&
               (options.steps.empty() || !takesParam(*options.steps.back().command, "list"))) {
      // After a command that takes a list, "--list FILE" names its list file.
      setAction(Options::Action::List);
    } else if (arg == "--kind") {
      setAction(Options::Action::Kind);
    } else if (arg == "--raw") {
      options.raw = true;
    } else if (key == "--select") {
      options.selection =
          parseSelection(eq == std::string::npos ? needValue("--select") : arg.substr(eq + 1));
    } else if (key == "--open") {
      options.openMode =
          parseOpenMode(eq == std::string::npos ? needValue("--open") : arg.substr(eq + 1));
    } else if (key == "--to") {
      const std::string value = eq == std::string::npos ? needValue("--to") : arg.substr(eq + 1);
      if (value != "utf-8" && value != "UTF-8") {
        throw Error("--to takes utf-8, not '" + value + "'");
      }
      options.toUtf8 = true;
    } else if (arg == "-c" || arg == "--command") {
      const std::string& name = needValue("-c");
      const commands::CommandDecl* command = commands::findCommand(name);
      if (!command) throw Error("unknown command '" + name + "' (see --list)");
      options.steps.push_back({command, {}});
    } else if (arg == "-o") {
      if (options.output) throw Error("-o given more than once");
      options.output = needValue("-o");
    } else if (arg == "-i") {
      options.inPlace = true;
    } else if (arg.rfind("--", 0) == 0) {
      if (options.steps.empty()) throw Error("unknown option '" + arg + "'");
      CommandStep& step = options.steps.back();
      const std::string name = key.substr(2);
      if (!takesParam(*step.command, name)) {
        throw Error("unknown parameter --" + name + " for command " +
                    std::string(step.command->name));
      }
      const std::string value = eq != std::string::npos       ? arg.substr(eq + 1)
                                : isFlag(*step.command, name) ? std::string("1")
                                                              : needValue(arg.c_str());
      step.given[name] = localeToSjis(value);
    } else {
      throw Error("unknown option '" + arg + "'");
    }
  }
  checkActions(options, actionsGiven);
  if (options.openMode && options.raw) throw Error("--open and --raw cannot be used together");
  if (options.inPlace && options.output) throw Error("-i and -o cannot be used together");
  if (options.inPlace && (!options.input || *options.input == "-")) {
    throw Error("-i needs an input file");
  }
  return options;
}

std::string usageText() {
  return "Usage: trelvo2-cli [--raw | --open=MODE] [--select=START[,LENGTH]] [--to=utf-8]\n"
         "                  [-c COMMAND [--PARAM=VALUE]...]... [-o OUT | -i] [--] [FILE]\n"
         "       trelvo2-cli --kind [FILE]\n"
         "       trelvo2-cli --list | --help\n"
         "\n"
         "Reads FILE (or standard input) as a Shift_JIS document, applies the commands in the\n"
         "order given and writes the result to standard output. What a command reports (a count,\n"
         "a message) goes to standard error.\n"
         "\n"
         "  -c, --command NAME  apply the command NAME; the --PARAM options after it are its own,\n"
         "                      in the locale's character set (a missing one takes the value the\n"
         "                      editor would offer)\n"
         "  -o OUT              write the result to OUT instead of standard output (\"-\" is\n"
         "                      standard output)\n"
         "  -i                  rewrite FILE in place, keeping the previous file as NAME.$$$\n"
         "                      (only when no such backup exists yet)\n"
         "  --raw               take the input's bytes as they are: no line-break, NUL or UTF-16\n"
         "                      conversion on reading\n"
         "  --open=MODE         read the input through a decoding step, as the editor's\n"
         "                      extended opens do (modes: see --list)\n"
         "  --to=utf-8          write the result as UTF-8 instead of Shift_JIS; bytes with no\n"
         "                      Unicode form become U+FFFD and are counted on standard error\n"
         "  --select=START[,LENGTH]\n"
         "                      place the caret at byte START and select LENGTH bytes before the\n"
         "                      first command, for commands that work on the selection\n"
         "  --kind              print the character-code kind of the text as the status bar\n"
         "                      shows it (Binary, JIS83, JIS78, EUC, S_JIS, EUC+S_JIS or empty)\n"
         "  --list              list the commands with their menu captions and parameters\n"
         "  -h, --help          show this help\n"
         "  --                  end of the options: what follows is the input file\n"
         "\n"
         "Exit status: 0 done, 1 a file could not be read or written, 2 a bad command line.\n";
}

// Only command names begin a line, so scripts (the bash completion among them) can read the
// names and, on the indented lines below each, its parameters.
std::string listText() {
  std::string out;
  for (const auto& command : commands::commandTable()) {
    out += command.name;
    out += std::string(command.name.size() < 24 ? 24 - command.name.size() : 1, ' ');
    // A command only in the editor's pop-up menu is listed under its pop-up caption.
    const auto& items = command.mainItems.empty() ? command.popupItems : command.mainItems;
    if (!items.empty()) {
      const commands::MenuPlace& item = items.front();
      if (!item.path.empty()) out.append(item.path).append(" › ");
      out.append(item.caption);
    }
    out.append("\n");
    for (const auto& param : command.params) {
      out.append("    --").append(param.name).append("=").append(kindText(param.kind));
      if (!param.initial.help.empty())
        out.append(" (default: ").append(param.initial.help).append(")");
      if (!param.help.empty()) out.append("  ").append(param.help);
      out.append("\n");
    }
  }
  out.append("\n  --open=MODE reads the input as:\n");
  for (const OpenModeDecl& mode : openModes()) {
    out.append("    ").append(mode.cliName);
    out += std::string(mode.cliName.size() < 20 ? 20 - mode.cliName.size() : 1, ' ');
    out.append(mode.help).append("\n");
  }
  return out;
}

}  // namespace trelvo2::cli
