// The recipe menu "レシピ(&P)": recording the commands run, saving them as a recipe, running a
// recipe file on the document as one command, and the recipes run last.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "app/dialogs/prompts.h"
#include "app/platform/sjis_qstring.h"
#include "app/window/command_undo.h"
#include "app/window/main_window.h"
#include "app/window/window_frame.h"
#include "app/window/window_progress.h"
#include "commands/frame/given_params.h"
#include "commands/frame/run_command.h"
#include "core/error.h"
#include "core/file_io.h"
#include "core/ini_file.h"

namespace trelvo2::app {
namespace {

// rememberRecipe and listRecentRecipes both read the list through these same keys, so the menu
// always shows what was last saved.
constexpr HistoryKeys kRecentRecipes{"Recipe", "Count", "Items_", 5, HistoryMarks::StripWhenMarked};
// The prefix of the object names of the recent-recipe actions and their separator:
// listRecentRecipes finds them by it and deletes them before rebuilding the list.
const QString kRecentName = QStringLiteral("MrecipeRecent");

QList<FileType> recipeTypes() {
  return {{QStringLiteral("レシピ (*.recipe)"), QStringLiteral("*.recipe")},
          {QStringLiteral("すべてのファイル (*)"), QStringLiteral("*")}};
}

// The progress window belongs to the recipe: a step's own long work only reads the stop
// request through it.
class StepProgress : public commands::ProgressPort {
 public:
  explicit StepProgress(commands::ProgressPort& recipe) : recipe_(recipe) {}
  // Empty, so that a step cannot restart or close the recipe's window.
  void start(std::string_view, std::string_view, std::uint64_t) override {}
  // The step's own count is ignored: the recipe's window keeps showing which step is running, and
  // a stop requested there ends the step too.
  bool advance(std::uint64_t) override { return recipe_.advance(done_); }
  void finish() override {}
  void setDone(std::uint64_t done) { done_ = done; }

 private:
  commands::ProgressPort& recipe_;
  std::uint64_t done_ = 0;
};

// What a step reports (a count, a message) is not shown: the recipe runs without stopping.
class StepFrame : public WindowFrame {
 public:
  using WindowFrame::WindowFrame;
  void report(const commands::CommandResult&) override {}
};

}  // namespace

void TForm1::setRecording(bool on) {
  recording_ = on;
  // Both actions are dereferenced without a check, so they must exist once the menus are built.
  findChild<QAction*>(QStringLiteral("MrecordStart"))->setEnabled(!on);
  findChild<QAction*>(QStringLiteral("MrecordStop"))->setEnabled(on);
  auto* label = statusBar()->findChild<QLabel*>(QStringLiteral("RecordingPanel"));
  // The panel is made on the first call, which the constructor makes with false, and is found
  // again by its name after that.
  if (!label) {
    label = new QLabel(QStringLiteral("記録中"), statusBar());
    label->setObjectName(QStringLiteral("RecordingPanel"));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addPermanentWidget(label);
  }
  label->setVisible(on);
}

void TForm1::MrecordStartClick() {
  // Starting again drops whatever an earlier recording held.
  recorded_.clear();
  setRecording(true);
}

void TForm1::MrecordStopClick() {
  setRecording(false);
}

void TForm1::MrecipeSaveClick() {
  if (recorded_.empty()) {
    prompts_.information(QStringLiteral("記録したコマンドがありません。"));
    return;
  }
  FileDialogRequest request;
  request.title = QStringLiteral("レシピを保存");
  request.types = recipeTypes();
  request.defaultSuffix = QStringLiteral("recipe");
  const std::optional<QString> path = prompts_.saveFileName(request);
  if (!path) return;
  // The whole recipe text is written at once, through writeFileAtomically.
  writeFileAtomically(QFile::encodeName(*path).toStdString(), commands::writeRecipe(recorded_));
}

void TForm1::MrecipeRunClick() {
  FileDialogRequest request;
  request.title = QStringLiteral("レシピを実行");
  request.types = recipeTypes();
  const std::optional<QString> path = prompts_.openFileName(request);
  if (path) runRecipeFile(*path);
}

// The whole recipe is read before anything runs. Stopped, or failing at a step, it leaves the
// document as it was before it; run through, it is one command for command undo.
void TForm1::runRecipeFile(const QString& path) {
  const std::vector<commands::RecipeStep> steps =
      commands::readRecipeFile(QFile::encodeName(path).toStdString());
  // Remembered before any step runs, so a recipe that fails or is stopped still stays in the
  // recent list.
  rememberRecipe(path);
  // Steps recorded during this run are cut off again on failure: with 3 recorded, a recipe failing
  // at its third step leaves 5, resized back to 3.
  const std::size_t recordedBefore = recorded_.size();
  commandUndo_->keep();
  bool ran = false;
  try {
    // The nesting guard ends inside the try, before putBack or done is called.
    const CommandUndo::Nested nested(*commandUndo_);
    ran = runRecipeSteps(steps, QFile::encodeName(path).toStdString());
  } catch (...) {
    commandUndo_->putBack();
    recorded_.resize(recordedBefore);
    // Rethrown so that the caller's runGuarded reports the error.
    throw;
  }
  if (!ran) {
    commandUndo_->putBack();
    recorded_.resize(recordedBefore);
    return;
  }
  commandUndo_->done();
}

bool TForm1::runRecipeSteps(const std::vector<commands::RecipeStep>& steps,
                            const std::string& file) {
  WindowProgress progress(*this);
  progress.start("レシピを実行", "レシピを実行中．．．", steps.size());
  const std::string settings = QFile::encodeName(SettingsFile).toStdString();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Asked before each step; false means stopped, and the caller then puts the document back.
    if (!progress.advance(i)) return false;
    const commands::RecipeStep& step = steps[i];
    commands::GivenParams params(step.values);
    // Parameters, progress and frame are made anew for each step.
    StepProgress stepProgress(progress);
    stepProgress.setDone(i);
    StepFrame frame(*this);
    commands::CommandEnv env{doc_, session_, params, stepProgress, frame, settings};
    try {
      commands::runCommand(*step.command, env);
    } catch (const Error& e) {
      // For example "a.recipe:7: " followed by the step's message.
      throw Error(file + ":" + std::to_string(step.line) + ": " + e.what());
    }
    // Only steps that ran are recorded, one by one, not the recipe as a whole.
    if (recording_) recorded_.push_back(step);
  }
  // One last advance, so that a stop requested during the last step still counts.
  const bool ran = progress.advance(steps.size());
  progress.finish();
  return ran;
}

void TForm1::rememberRecipe(const QString& path) {
  IniFile ini = IniFile::load(QFile::encodeName(SettingsFile).toStdString());
  std::vector<std::string> recent = ini.readHistory(kRecentRecipes);
  const std::string entry = toSjis(path);
  // An entry run again moves to the front rather than being listed twice.
  std::erase(recent, entry);
  recent.insert(recent.begin(), entry);
  ini.writeHistory(kRecentRecipes, recent);
  ini.save();
  listRecentRecipes();
}

void TForm1::listRecentRecipes() {
  auto* menu = findChild<QMenu*>(QStringLiteral("Mrecipe"));
  for (QAction* action : menu->actions()) {
    // The separator shares the prefix, so it goes too.
    if (action->objectName().startsWith(kRecentName)) delete action;
  }
  const IniFile ini = IniFile::load(QFile::encodeName(SettingsFile).toStdString());
  const std::vector<std::string> recent = ini.readHistory(kRecentRecipes);
  // With no entries, no separator is added.
  if (recent.empty()) return;
  menu->addSeparator()->setObjectName(kRecentName + QStringLiteral("Separator"));
  int number = 0;
  for (const std::string& entry : recent) {
    const QString path = fromSjis(entry);
    auto* action =
        new QAction(QStringLiteral("&%1 %2").arg(++number).arg(QFileInfo(path).fileName()), menu);
    action->setObjectName(kRecentName + QString::number(number));
    // The full path shows as a status tip, which event() puts in the hint panel.
    action->setStatusTip(path);
    connect(action, &QAction::triggered, this,
            [this, path] { runGuarded([&] { runRecipeFile(path); }); });
    menu->addAction(action);
  }
}

}  // namespace trelvo2::app
