// The document commands run in their frame, asking the user or taking the caller's answers.
#include <QFile>

#include "app/window/command_undo.h"
#include "app/window/main_window.h"
#include "app/window/prompt_params.h"
#include "app/window/window_frame.h"
#include "app/window/window_progress.h"
#include "commands/frame/run_command.h"
#include "commands/recipe/recording_params.h"

namespace trelvo2::app {

commands::CommandResult TForm1::runCommand(const commands::CommandDecl& command) {
  // The list dialog keeps its history beside the window's settings; the stop word is emptied
  // once it has closed.
  PromptParams params(prompts_, {SettingsFile, [this](const QString& m) { reportError(m); },
                                 [this] { FStopWord.clear(); }});
  return runInFrame(command, params);
}

commands::CommandResult TForm1::runCommand(const commands::CommandDecl& command,
                                           commands::ParamSource& params) {
  return runInFrame(command, params);
}

// The frame keeps the document for command undo once the parameters are read; a command that
// ran goes into the recording with the values it was given.
commands::CommandResult TForm1::runInFrame(const commands::CommandDecl& command,
                                           commands::ParamSource& params) {
  commands::RecordingParams recorded(params);
  WindowProgress progress(*this);
  WindowFrame frame(*this);
  commands::CommandEnv env{doc_,     session_, recorded,
                           progress, frame,    QFile::encodeName(SettingsFile).toStdString()};
  const CommandUndo::Stroke stroke(*commandUndo_);
  const commands::CommandResult result = commands::runCommand(command, env);
  if (recording_ && result.status == commands::CommandResult::Status::Ran) {
    recorded_.push_back({&command, recorded.values()});
  }
  return result;
}

}  // namespace trelvo2::app
