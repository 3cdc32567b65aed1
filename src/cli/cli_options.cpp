/*
 * Turns the command-line words into Options and builds the help and list texts. The option table
 * kOptions drives both jobs. findOption matches a word against the table. parseOptions walks the
 * words once, collecting -c steps, recipe steps and each step's --PARAM values. Only after the
 * walk does it check combinations, through checkActions, checkInputs and a few pair rules.
 * usageText lays the same table out as aligned help lines, and listText prints each command with
 * its caption, streaming note and parameters, followed by the open modes.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <thread>

#include "cli/locale_text.h"
#include "commands/frame/menu_outline.h"
#include "commands/recipe/recipe_file.h"
#include "core/error.h"
#include "core/int_text.h"

namespace trelvo2::cli {
namespace {

// True when the command declares a parameter with exactly this name, whatever its kind.
bool takesParam(const commands::CommandDecl& command, const std::string& name) {
  return std::any_of(command.params.begin(), command.params.end(),
                     [&](const commands::ParamDecl& p) { return p.name == name; });
}

// True only when a parameter of that name exists and has the given kind, so an undeclared name
// gives false.
bool isKind(const commands::CommandDecl& command, const std::string& name,
            commands::ParamKind kind) {
  return std::any_of(command.params.begin(), command.params.end(),
                     [&](const auto& p) { return p.name == name && p.kind == kind; });
}

// Splits at the first comma: "12" gives start 12 and length 0, a caret with nothing selected,
// while "12,5" gives 12 and 5. An unparsable or negative part throws.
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

// Empty for a command that holds the document whole, so listText prints no "streams:" line for it;
// only Counted mentions the pass that counts lines.
std::string_view streamText(const commands::StreamDecl& stream) {
  switch (stream.kind) {
    case commands::StreamDecl::Kind::Whole:
      return {};
    case commands::StreamDecl::Kind::Counted:
      return "runs on a regular file a piece at a time, after a pass that counts its lines (a "
             "pipe is read whole)";
    case commands::StreamDecl::Kind::Lines:
    case commands::StreamDecl::Kind::Tallied:
    case commands::StreamDecl::Kind::Pieces:
    case commands::StreamDecl::Kind::Carried:
      return "runs on the input a piece at a time";
  }
  return {};
}

// The placeholder listText prints after a parameter's "--NAME=".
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
  // With no action given, none of the conflicts below can arise.
  if (options.action == Options::Action::Run) return;
  if (!options.steps.empty()) throw Error("-c cannot be used with --help, --list or --kind");
  if (options.output || options.inPlace) {
    throw Error("-o and -i cannot be used with --help, --list or --kind");
  }
  // --kind alone may read an input, since it reports that input's character-code kind.
  if (options.action != Options::Action::Kind && options.input) {
    throw Error("--help and --list take no input file");
  }
}

unsigned parseJobs(const std::string& value) {
  const std::optional<int> jobs = parseInt(value);
  // Zero, negatives and non-numbers throw, so the cast below only ever sees a positive value.
  if (!jobs || *jobs < 1) throw Error("--jobs needs a positive number, not '" + value + "'");
  return static_cast<unsigned>(*jobs);
}

unsigned defaultJobs() {
  // hardware_concurrency returns 0 when the count is unknown; max keeps at least one job.
  return std::max(1u, std::thread::hardware_concurrency());
}

// Several input files are each rewritten in place or written into a folder: one output cannot
// hold them all, and standard input is no file to name an output after.
void checkInputs(const Options& options) {
  if (options.inputs.size() < 2) return;
  if (options.action == Options::Action::Kind) throw Error("--kind takes one input file");
  // A "-" anywhere among several inputs is refused, not just in first place.
  if (std::find(options.inputs.begin(), options.inputs.end(), "-") != options.inputs.end()) {
    throw Error("standard input cannot be one of several input files");
  }
  if (!options.inPlace && !options.output) {
    throw Error("several input files need -i or -o FOLDER");
  }
}

OpenMode parseOpenMode(const std::string& value) {
  const OpenModeDecl* decl = findOpenMode(value);
  // An unknown mode name throws; there is no default mode to fall back on.
  if (!decl) throw Error("--open takes one of the modes --list shows, not '" + value + "'");
  return decl->mode;
}

}  // namespace

namespace {

// One id per row of kOptions; parseOptions switches on it, and seen records which ids have been
// given.
enum class OptionId {
  Command,
  Recipe,
  Output,
  InPlace,
  Raw,
  Open,
  To,
  Select,
  Jobs,
  Kind,
  List,
  Help
};

// The options of the command line: the parser, --help and, through --help, the bash completion
// read them here.
struct OptionDecl {
  OptionId id;
  std::string_view shortName;  // "-c", or empty
  std::string_view longName;   // "--command", or empty
  std::string_view valueName;  // empty for an option that takes no value
  // When false, a second use throws "given more than once". The actions are marked repeatable so
  // that checkActions reports them instead, with its own message.
  bool repeatable;
  std::string_view help;  // lines after the first are indented below it
};

// The row order is the order of the option lines in the --help text.
constexpr OptionDecl kOptions[] = {
    {OptionId::Command, "-c", "--command", "NAME", true,
     "apply the command NAME; the --PARAM options after it are its own,\n"
     "in the locale's character set (a missing one takes the value the\n"
     "editor would offer)"},
    {OptionId::Recipe, "", "--recipe", "FILE", true,
     "apply the commands of the recipe FILE in order, among the -c\n"
     "commands where it stands (a recipe with a fault runs nothing)"},
    {OptionId::Output, "-o", "", "OUT", false,
     "write the result to OUT instead of standard output (\"-\" is\n"
     "standard output); with several FILEs, OUT is a folder that\n"
     "receives each result under its file's name"},
    {OptionId::InPlace, "-i", "", "", false,
     "rewrite each FILE in place, keeping the previous file as\n"
     "NAME.$$$ (only when no such backup exists yet)"},
    {OptionId::Raw, "", "--raw", "", false,
     "take the input's bytes as they are: no line-break, NUL or UTF-16\n"
     "conversion on reading"},
    {OptionId::Open, "", "--open", "MODE", false,
     "read the input through a decoding step, as the editor's\n"
     "extended opens do (modes: see --list)"},
    {OptionId::To, "", "--to", "utf-8", false,
     "write the result as UTF-8 instead of Shift_JIS; bytes with no\n"
     "Unicode form become U+FFFD and are counted on standard error"},
    {OptionId::Select, "", "--select", "START[,LENGTH]", false,
     "place the caret at byte START and select LENGTH bytes before the\n"
     "first command, for commands that work on the selection"},
    {OptionId::Jobs, "", "--jobs", "N", false,
     "work on up to N files at the same time; a streamed file is read\n"
     "on N threads, and its pieces run on N threads when no command of\n"
     "the chain carries anything from piece to piece (default: the\n"
     "number of cores)"},
    // The actions count among themselves: checkActions says when more than one is given.
    {OptionId::Kind, "", "--kind", "", true,
     "print the character-code kind of the text as the status bar\n"
     "shows it (Binary, JIS83, JIS78, EUC, S_JIS, EUC+S_JIS or empty)"},
    {OptionId::List, "", "--list", "", true,
     "list the commands with their menu captions and parameters"},
    {OptionId::Help, "-h", "--help", "", true, "show this help"},
};

// The name used in error messages: the long name when there is one, so -c is reported as
// --command, while -o stays -o.
std::string_view displayName(const OptionDecl& option) {
  return option.longName.empty() ? option.shortName : option.longName;
}

// An option as written: its declaration and the value written into the same word
// ("--open=jis", "-oFILE"), if any.
struct Written {
  const OptionDecl* option = nullptr;
  std::optional<std::string> value;
};

// A long form matches only its whole name up to any "=". A short form matches as a prefix, so
// "-oout.txt" gives -o with the value "out.txt". A word that matches nothing, or carries a value
// for an option that takes none, returns no option; parseOptions then treats it as a command
// parameter or an error.
Written findOption(const std::string& arg) {
  if (arg.rfind("--", 0) == 0) {
    const auto eq = arg.find('=');
    const std::string_view name = std::string_view(arg).substr(0, eq);
    for (const OptionDecl& option : kOptions) {
      if (option.longName != name) continue;
      if (eq == std::string::npos) return {&option, std::nullopt};
      if (option.valueName.empty()) return {};  // "--raw=1" is no option of ours
      return {&option, arg.substr(eq + 1)};
    }
    return {};
  }
  for (const OptionDecl& option : kOptions) {
    if (option.shortName.empty() || arg.rfind(option.shortName, 0) != 0) continue;
    if (arg.size() == option.shortName.size()) return {&option, std::nullopt};
    // Returns at once without trying later rows: "-ix" is no option at all.
    if (option.valueName.empty()) return {};
    return {&option, arg.substr(option.shortName.size())};
  }
  return {};
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options options;
  // Counts every --help, --list and --kind, repeats included, so "--list --list" also fails in
  // checkActions.
  int actionsGiven = 0;
  bool optionsEnded = false;
  std::vector<OptionId> seen;
  std::optional<unsigned> jobsGiven;
  auto setAction = [&](Options::Action action) {
    options.action = action;
    ++actionsGiven;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next word as the value whatever it looks like, so "-o -x" writes to a file named
    // "-x". The increment makes the loop skip that word.
    auto needValue = [&](std::string_view what) -> std::string {
      if (i + 1 >= args.size()) throw Error(std::string(what) + " needs a value");
      return args[++i];
    };
    // After "--", and for "-", an empty word or any word not starting with "-", the word is an
    // input; the first such word also becomes options.input.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      if (!options.input) options.input = arg;
      options.inputs.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    Written written = findOption(arg);
    // After a command that takes a list, "--list FILE" names its list file.
    if (written.option && written.option->id == OptionId::List && !options.steps.empty() &&
        !options.steps.back().fromRecipe && takesParam(*options.steps.back().command, "list")) {
      // Clearing the match sends the word down the parameter path below, where needValue takes the
      // FILE that follows.
      written = {};
    }
    if (!written.option) {
      // An unmatched word is a parameter only when it starts with "--" and follows a -c step.
      // After a recipe step, or with a single dash, it is an unknown option.
      if (arg.rfind("--", 0) != 0 || options.steps.empty() || options.steps.back().fromRecipe) {
        throw Error("unknown option '" + arg + "'");
      }
      CommandStep& step = options.steps.back();
      const auto eq = arg.find('=');
      // For "--width=8", eq is 7 and the length 5, giving "width"; without "=" the length npos
      // takes the rest of the word.
      const std::string name = arg.substr(2, eq == std::string::npos ? eq : eq - 2);
      if (!takesParam(*step.command, name)) {
        throw Error("unknown parameter --" + name + " for command " +
                    std::string(step.command->name));
      }
      if (step.given.count(name)) {
        throw Error("--" + name + " given more than once for command " +
                    std::string(step.command->name));
      }
      // The value comes from "=", else a bare flag gets "1", else the next word is taken. A flag
      // therefore cannot take its value as a separate word: in "--x 0" the "0" becomes an input.
      const std::string value = eq != std::string::npos ? arg.substr(eq + 1)
                                : isKind(*step.command, name, commands::ParamKind::Flag)
                                    ? std::string("1")
                                    : needValue(arg);
      // A list is given as its file, whose name is a path: the bytes given, under any locale.
      const bool path = isKind(*step.command, name, commands::ParamKind::List);
      // Every other kind of value is converted from the locale's character set to Shift_JIS.
      step.given[name] = path ? value : localeToSjis(value);
      continue;
    }
    const OptionDecl& option = *written.option;
    // seen records every use, repeatable ones included, but only non-repeatable options throw on a
    // second use.
    if (!option.repeatable && std::find(seen.begin(), seen.end(), option.id) != seen.end()) {
      throw Error(std::string(displayName(option)) + " given more than once");
    }
    seen.push_back(option.id);
    // An option with no valueName takes no value. Otherwise a value written in the same word wins,
    // else the next word is taken.
    const std::string value = option.valueName.empty() ? std::string()
                              : written.value          ? *written.value
                                                       : needValue(displayName(option));
    switch (option.id) {
      case OptionId::Command: {
        const commands::CommandDecl* command = commands::findCommand(value);
        if (!command) throw Error("unknown command '" + value + "' (see --list)");
        // The step starts with no given parameters; the --PARAM words that follow it fill them.
        options.steps.push_back({command, {}});
        break;
      }
      case OptionId::Recipe:
        for (commands::RecipeStep& step : commands::readRecipeFile(value)) {
          // Recipe steps carry their own values and are marked fromRecipe, so --PARAM words after
          // them are refused as unknown options.
          options.steps.push_back({step.command, std::move(step.values), true});
        }
        break;
      case OptionId::Output:
        options.output = value;
        break;
      case OptionId::InPlace:
        options.inPlace = true;
        break;
      case OptionId::Raw:
        options.raw = true;
        break;
      case OptionId::Open:
        options.openMode = parseOpenMode(value);
        break;
      case OptionId::To:
        // Only these two spellings of the one target are accepted.
        if (value != "utf-8" && value != "UTF-8") {
          throw Error("--to takes utf-8, not '" + value + "'");
        }
        options.toUtf8 = true;
        break;
      case OptionId::Select:
        options.selection = parseSelection(value);
        break;
      case OptionId::Jobs:
        jobsGiven = parseJobs(value);
        break;
      case OptionId::Kind:
        setAction(Options::Action::Kind);
        break;
      case OptionId::List:
        setAction(Options::Action::List);
        break;
      case OptionId::Help:
        setAction(Options::Action::Help);
        break;
    }
  }
  // These checks run after the whole walk, so they see every word however they were ordered.
  checkActions(options, actionsGiven);
  checkInputs(options);
  // An explicit --jobs wins; otherwise the default is the number of hardware threads.
  options.jobs = jobsGiven ? *jobsGiven : defaultJobs();
  if (options.openMode && options.raw) throw Error("--open and --raw cannot be used together");
  if (options.inPlace && options.output) throw Error("-i and -o cannot be used together");
  // -i refuses standard input, whether it is named "-" or no input is given at all. Only the first
  // input is checked here, since checkInputs has already refused "-" among several.
  if (options.inPlace && (!options.input || *options.input == "-")) {
    throw Error("-i needs an input file");
  }
  return options;
}

std::string usageText() {
  std::string text =
      "Usage: trelvo2-cli [--raw | --open=MODE] [--select=START[,LENGTH]] [--to=utf-8]\n"
      "                  [-c COMMAND [--PARAM=VALUE]... | --recipe=FILE]... [-o OUT | -i]\n"
      "                  [--] [FILE]\n"
      "       trelvo2-cli [OPTION]... [-c COMMAND [--PARAM=VALUE]... | --recipe=FILE]...\n"
      "                  (-i | -o FOLDER) [--jobs=N] [--] FILE...\n"
      "       trelvo2-cli --kind [FILE]\n"
      "       trelvo2-cli --list | --help\n"
      "\n"
      "Reads FILE (or standard input) as a Shift_JIS document, applies the commands in the\n"
      "order given and writes the result to standard output. What a command reports (a count,\n"
      "a message) goes to standard error.\n"
      "Several FILEs are cleaned at once: each is rewritten in place with -i, or written under\n"
      "its own name into FOLDER with -o FOLDER, up to --jobs at a time. A file's messages go to\n"
      "standard error after its name; a file that fails is named there and the others go on.\n"
      "The files' saves are made in batches of up to 32 files (64 MB), all synced to the disk\n"
      "together: a file's result is reported once its batch is saved.\n"
      "\n"
      "When every command of the chain streams (--list says which), the input is read and\n"
      "written a piece at a time, each ending after a line break, so a file of any size passes\n"
      "in little memory; the bytes, the messages and the exit status are those of the whole\n"
      "document. The line numbers, whose width is the line count, stream from a regular file\n"
      "only, after a first pass that counts the lines. With -o FILE or -i the result goes into\n"
      "a new file that replaces the old one once it is complete (the backup of -i is made\n"
      "then). --select, --open, a UTF-16 input, and a file that must be rewritten in its own\n"
      "bytes (other hard links, an owner or a folder that a new file cannot have, no regular\n"
      "file) hold the document whole.\n"
      "\n";
  // A label of up to 18 characters is padded so its help starts at column 22 (2 + 18 + 2). A
  // longer label, such as the 23-character "--select=START[,LENGTH]", puts its help on the next
  // line at that same column.
  constexpr std::size_t kLabelWidth = 18;
  const std::string indent(kLabelWidth + 4, ' ');
  auto addOption = [&](std::string label, std::string_view help) {
    text += "  " + label;
    if (label.size() > kLabelWidth) {
      text += "\n" + indent;
    } else {
      text += std::string(kLabelWidth - label.size() + 2, ' ');
    }
    // Each help line after the first gets the 22-space indent; the loop ends on the line for which
    // find returns npos, which is taken to the end.
    for (std::size_t at = 0;;) {
      const std::size_t end = help.find('\n', at);
      text.append(help.substr(at, end - at)).append("\n");
      if (end == std::string_view::npos) break;
      text += indent;
      at = end + 1;
    }
  };
  for (const OptionDecl& option : kOptions) {
    std::string label(option.shortName);
    if (!label.empty() && !option.longName.empty()) label += ", ";
    label += option.longName;
    if (!option.valueName.empty()) {
      // Options with a short name show the value after a space ("-c, --command NAME"); long-only
      // ones show it after "=" ("--open=MODE").
      label.append(option.shortName.empty() ? "=" : " ").append(option.valueName);
    }
    addOption(label, option.help);
  }
  // "--" has no row in kOptions, so its help line is added here by hand.
  addOption("--", "end of the options: what follows is the input file");
  return text +
         "\nExit status: 0 done, 1 a file could not be read or written or a command failed (with\n"
         "several FILEs: any of them), 2 a bad command line (a regular expression that does not\n"
         "compile too).\n";
}

// Only command names begin a line, so scripts (the bash completion among them) can read the
// names and, on the indented lines below each, its parameters.
std::string listText() {
  std::string out;
  for (const auto& command : commands::commandTable()) {
    out += command.name;
    // Pads names to 24 columns; a name of 24 characters or more gets a single space.
    out += std::string(command.name.size() < 24 ? 24 - command.name.size() : 1, ' ');
    out.append(commands::menuCaption(command)).append("\n");
    if (const std::string_view streams = streamText(command.stream); !streams.empty()) {
      out.append("    streams: ").append(streams).append("\n");
    }
    for (const auto& param : command.params) {
      // Writes --NAME=KIND, then adds the default and the help only when each is non-empty.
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
    // Mode names are padded to 20 columns in the same way, with a single space once they reach 20.
    out += std::string(mode.cliName.size() < 20 ? 20 - mode.cliName.size() : 1, ' ');
    out.append(mode.help).append("\n");
  }
  return out;
}

}  // namespace trelvo2::cli
