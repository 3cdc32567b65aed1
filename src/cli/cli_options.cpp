#include "cli/cli_options.h"

#include "core/error.h"

namespace trelvo2::cli {

Options parseOptions(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto needValue = [&](const char* what) -> const std::string& {
      if (i + 1 >= args.size()) throw Error(std::string(what) + " needs a value");
      return args[++i];
    };
    if (arg == "-h" || arg == "--help") {
      options.action = Options::Action::Help;
    } else if (arg == "--list") {
      options.action = Options::Action::List;
    } else if (arg == "--kind") {
      options.action = Options::Action::Kind;
    } else if (arg == "-c" || arg == "--command") {
      const std::string& name = needValue("-c");
      const commands::CommandDecl* command = commands::findCommand(name);
      if (!command) throw Error("unknown command '" + name + "' (see --list)");
      options.steps.push_back({command, {}});
    } else if (arg == "-o") {
      options.output = needValue("-o");
    } else if (arg == "-i") {
      options.inPlace = true;
    } else if (arg.rfind("--", 0) == 0 && arg.size() > 2) {
      if (options.steps.empty()) throw Error("unknown option '" + arg + "'");
      const auto eq = arg.find('=');
      std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      std::string value;
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
      } else {
        value = needValue(arg.c_str());
      }
      options.steps.back().args.set(std::move(name), std::move(value));
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw Error("unknown option '" + arg + "'");
    } else {
      if (options.input) throw Error("more than one input file given");
      options.input = arg;
    }
  }
  for (auto& step : options.steps) step.args = commands::completeArgs(*step.command, step.args);
  if (options.inPlace && options.output) throw Error("-i and -o cannot be used together");
  if (options.inPlace && (!options.input || *options.input == "-")) {
    throw Error("-i needs an input file");
  }
  return options;
}

std::string usageText() {
  return "Usage: trelvo2-cli [-c COMMAND [--PARAM=VALUE]...]... [-o OUT | -i] [FILE]\n"
         "       trelvo2-cli --kind [FILE]\n"
         "       trelvo2-cli --list | --help\n"
         "\n"
         "Reads FILE (or standard input) as a Shift_JIS document, applies the commands in the\n"
         "order given and writes the result to standard output.\n"
         "\n"
         "  -c, --command NAME  apply the command NAME; the --PARAM options after it are its own\n"
         "  -o OUT              write the result to OUT instead of standard output\n"
         "  -i                  rewrite FILE in place, keeping the previous file as NAME.$$$\n"
         "                      (only when no such backup exists yet)\n"
         "  --kind              print the character-code kind of the text as the status bar\n"
         "                      shows it (Binary, JIS83, JIS78, EUC, S_JIS, EUC+S_JIS or empty)\n"
         "  --list              list the commands with their menu captions and parameters\n"
         "  -h, --help          show this help\n";
}

std::string listText() {
  std::string out;
  for (const auto& command : commands::commandTable()) {
    out += command.name;
    out += std::string(command.name.size() < 24 ? 24 - command.name.size() : 1, ' ');
    if (!command.menu.empty()) out.append(command.menu).append(" › ");
    out.append(command.caption).append("\n");
    for (const auto& param : command.params) {
      out.append("    --").append(param.name).append("=");
      out.append(param.type == commands::ParamType::Integer ? "INTEGER"
                 : param.type == commands::ParamType::Flag  ? "yes|no"
                                                            : "TEXT");
      out.append(" (default: ").append(param.defaultValue).append(")  ").append(param.help);
      out.append("\n");
    }
  }
  return out;
}

}  // namespace trelvo2::cli
