// trelvo2-manpage OUT MANUAL: writes the man page of trelvo2-cli from its usage text and the
// command table, so that a command added to the table is in the page at the next build.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "commands/frame/command_table.h"
#include "commands/frame/menu_outline.h"

namespace {

using trelvo2::commands::CommandDecl;
using trelvo2::commands::menuCaption;

// Text as roff reads it literally: backslashes escaped, hyphens as minus signs, and a line that
// would begin with a control character guarded.
std::string roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
      if (c == '\n') out += "\\&";
    }
  }
  return "\\&" + out;
}

// The usage text's paragraphs: the synopsis, the description and the options.
std::vector<std::string> paragraphs(const std::string& text) {
  std::vector<std::string> out(1);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      out.emplace_back();
    } else {
      out.back() += line + "\n";
    }
  }
  return out;
}

void preformatted(std::ostream& out, const std::string& text) {
  out << ".nf\n";
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out << roff(line) << "\n";
  out << ".fi\n";
}

// A menu caption as the menu shows it: "削除(&D)" reads "削除(D)", and "&&" is one "&".
std::string withoutMnemonics(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

void commandEntry(std::ostream& out, const CommandDecl& command) {
  out << ".TP\n.B " << roff(command.name) << "\n"
      << roff(withoutMnemonics(menuCaption(command))) << "\n";
  if (const std::string_view streams = trelvo2::cli::streamText(command.stream); !streams.empty()) {
    out << ".br\nStreams: " << roff(streams) << ".\n";
  }
  if (command.params.empty()) return;
  out << ".RS\n";
  for (const auto& param : command.params) {
    out << ".TP\n.BI " << roff(std::string("--").append(param.name).append("=")) << " "
        << trelvo2::cli::kindText(param.kind) << "\n";
    std::string text(param.help);
    if (!param.initial.help.empty()) {
      if (!text.empty()) text += "; ";
      text.append("default: ").append(param.initial.help);
    }
    out << roff(text) << "\n";
  }
  out << ".RE\n";
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: trelvo2-manpage OUT.1 MANUAL\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  const std::vector<std::string> usage = paragraphs(trelvo2::cli::usageText());
  out << ".\\\" -*- coding: UTF-8 -*-\n"
      << ".TH TRELVO2\\-CLI 1 \"\" \"Trelvo2 " TRELVO2_VERSION "\" \"User Commands\"\n"
      << ".SH NAME\ntrelvo2\\-cli \\- apply the document commands of Trelvo2 to Shift_JIS files "
         "and pipes\n"
      << ".SH SYNOPSIS\n";
  // The synopsis without "Usage: ", every line moved left as far as its first.
  const std::size_t indent = usage.at(0).find("trelvo2-cli");
  std::string synopsis;
  std::istringstream lines(usage.at(0));
  for (std::string line; std::getline(lines, line);) synopsis += line.substr(indent) + "\n";
  preformatted(out, synopsis);
  out << ".SH DESCRIPTION\n" << roff(usage.at(1));
  out << "Each command is one of the editor's menu commands; its caption below is the menu "
         "item's.\n"
      << ".SH OPTIONS\n";
  for (std::size_t i = 2; i < usage.size(); ++i) preformatted(out, usage[i]);
  out << ".SH COMMANDS\n";
  for (const CommandDecl& command : trelvo2::commands::commandTable()) commandEntry(out, command);
  out << ".SH EXIT STATUS\n0 when every command ran, 1 when one failed (a regular expression too "
         "complex to match among them) or, with several files, when any file failed, 2 for a bad "
         "command line or a regular expression that does not compile.\n"
      << ".SH EXAMPLES\n"
      << "Clean every text file of a folder in place, each keeping its backup NAME.$$$, two "
         "files at a time:\n";
  preformatted(out, "trelvo2-cli -c trim-right -c delete-empty-lines --jobs=2 -i *.txt\n");
  out << ".PP\nWrite the cleaned files into the existing folder clean, leaving the originals as "
         "they "
         "are:\n";
  preformatted(out, "trelvo2-cli -c trim-right -o clean *.txt\n");
  out << ".PP\nEach file's messages are printed after its name; a file that cannot be read or "
         "written "
         "is named with the reason, and the other files go on.\n"
      << ".SH SEE ALSO\nThe manual of the editor, " << roff(argv[2]) << "\n";
  out.close();
  if (!out) {
    std::cerr << "trelvo2-manpage: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
