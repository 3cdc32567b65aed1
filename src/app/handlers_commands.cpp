// The document commands: each handler runs its declared command through the one frame.
#include <QFile>

#include "app/form1.h"
#include "app/prompt_params.h"
#include "app/window_frame.h"
#include "app/window_progress.h"
#include "commands/command_table.h"
#include "commands/run_command.h"
#include "core/error.h"
#include "core/ini_file.h"

namespace trelvo2::app {

commands::CommandResult TForm1::runCommand(const commands::CommandDecl& command) {
  // The prompts, progress and frame objects are made fresh for each run and destroyed when the
  // command returns.
  PromptParams params(prompts_);
  WindowProgress progress(*this);
  WindowFrame frame(*this);
  // The settings file is read again for every command, so a change to it counts from the next
  // command on. The environment holds only a pointer to this local copy.
  const IniFile settings = IniFile::load(QFile::encodeName(SettingsFile).toStdString());
  commands::CommandEnv env{doc_, session_, params, progress, frame, &settings};
  return commands::runCommand(command, env);
}

commands::CommandResult TForm1::runCommand(std::string_view name) {
  const commands::CommandDecl* command = commands::findCommand(name);
  // An unknown name throws, with the name in the message, before anything runs.
  if (!command) throw Error("no command " + std::string(name));
  return runCommand(*command);
}

// Each handler below finds its declaration by name and ignores the command's result.
void TForm1::MtextdeleteClick() {
  runCommand("delete-selection");
}

void TForm1::MstringreplaceClick() {
  runCommand("delete-phrase");
}

void TForm1::Mtrim1Click() {
  runCommand("delete-empty-lines");
}

void TForm1::MtrimL1Click() {
  runCommand("trim-left");
}

void TForm1::MtrimR1Click() {
  runCommand("trim-right");
}

void TForm1::Mall1bytetrim1Click() {
  runCommand("delete-blanks");
}

void TForm1::Mall2bytetrim1Click() {
  runCommand("delete-wide-blanks");
}

void TForm1::Malltabdelete1Click() {
  runCommand("delete-tabs");
}

void TForm1::Mtoptabdelete1Click() {
  runCommand("delete-leading-tabs");
}

void TForm1::McrdelClick() {
  runCommand("delete-line-breaks");
}

void TForm1::MhtmlClick() {
  runCommand("html-to-text");
}

void TForm1::MhtmlallClick() {
  runCommand("html-to-text-all");
}

void TForm1::htmlTAB1Click() {
  runCommand("html-to-text-tabs");
}

void TForm1::html1Click() {
  runCommand("html-to-text-empty");
}

}  // namespace trelvo2::app
