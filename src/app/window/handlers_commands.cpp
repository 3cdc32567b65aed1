// The document commands: each handler runs its declared command through the one frame.
#include <QFile>

#include "app/form1.h"
#include "app/prompt_params.h"
#include "app/window_frame.h"
#include "app/window_progress.h"
#include "commands/command_table.h"
#include "commands/run_command.h"
#include "core/error.h"

namespace trelvo2::app {

commands::CommandResult TForm1::runCommand(const commands::CommandDecl& command) {
  // The list dialog keeps its history beside the window's settings; the stop word is emptied
  // once it has closed.
  PromptParams params(prompts_, {SettingsFile, [this](const QString& m) { reportError(m); },
                                 [this] { FStopWord.clear(); }});
  WindowProgress progress(*this);
  WindowFrame frame(*this);
  commands::CommandEnv env{doc_,     session_, params,
                           progress, frame,    QFile::encodeName(SettingsFile).toStdString()};
  return commands::runCommand(command, env);
}

commands::CommandResult TForm1::runCommand(const commands::CommandDecl& command,
                                           commands::ParamSource& params) {
  WindowProgress progress(*this);
  WindowFrame frame(*this);
  commands::CommandEnv env{doc_,     session_, params,
                           progress, frame,    QFile::encodeName(SettingsFile).toStdString()};
  return commands::runCommand(command, env);
}

commands::CommandResult TForm1::runCommand(std::string_view name) {
  const commands::CommandDecl* command = commands::findCommand(name);
  if (!command) throw Error("no command " + std::string(name));
  return runCommand(*command);
}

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

void TForm1::Msameline1Click() {
  runCommand("delete-duplicate-lines");
}

void TForm1::MonelinedeleteClick() {
  runCommand("delete-line");
}

void TForm1::MopacdeleteClick() {
  runCommand("delete-repeated-items");
}

void TForm1::McolumndeleteClick() {
  runCommand("delete-columns");
}

void TForm1::Mcolumndelete2Click() {
  runCommand("delete-end-columns");
}

void TForm1::McolumncopyClick() {
  runCommand("extract-columns");
}

void TForm1::Mrenzoku1Click() {
  runCommand("delete-phrases");
}

void TForm1::Mdeleteline1Click() {
  runCommand("delete-lines-with");
}

void TForm1::Mpickupline1Click() {
  runCommand("extract-lines-with");
}

void TForm1::Mrenzokudeleteline1Click() {
  runCommand("delete-lines-with-any");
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
