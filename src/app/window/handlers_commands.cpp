// The document commands run in their frame, asking the user or taking the caller's answers.
#include <QFile>

#include "app/window/main_window.h"
#include "app/window/prompt_params.h"
#include "app/window/window_frame.h"
#include "app/window/window_progress.h"
#include "commands/frame/run_command.h"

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

}  // namespace trelvo2::app
