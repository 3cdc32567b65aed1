// The main window `TForm1`: tool bar, menus, the editor `RichEdit1` and the status bar, the
// services every command uses, and the handlers, implemented one file per subsystem.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "codes/extended_open.h"
#include "commands/frame/command.h"
#include "commands/frame/params.h"
#include "commands/recipe/recipe_file.h"
#include "core/colour_names.h"
#include "core/ini_file.h"
#include "core/session.h"
#include "core/text_buffer.h"
#include "print/printer_values.h"
#include "view/qt_clipboard.h"

class QPrinter;
class QToolBar;
class QMenu;

namespace trelvo2::app {

class CommandUndo;
class EditorView;
class Prompts;
class RecentFilesMenu;
class StatusPanels;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  using Handler = void (TForm1::*)();

  // Reads the window's settings from settingsFile; an empty name means the program's own
  // settings file (TRELVO2_SETTINGS when that is set).
  explicit TForm1(Prompts& prompts, const QString& settingsFile = QString(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // The document shown in `RichEdit1`, and what the window keeps besides: file names, line
  // store, marks, find state, tab width.
  TextBuffer& Document() { return doc_; }
  Session& session() { return session_; }
  // The current file name (the open dialog's), as the window shows it.
  QString currentFileName() const;
  Prompts& prompts() { return prompts_; }

  // Services.
  void UpdateCaretPanels();
  void MarkChanged();
  void SetTitleFile(const QString& name);
  void ShowAppHint(const QString& hint);
  void FitToWorkArea();
  void ApplyTabStops(int count);
  void UpdateFileProperties();
  void LoadSettings();
  void SaveSettings();
  // Start-up: opens the file that the command-line arguments name.
  void openCommandLine(const QStringList& args);
  // The default error report: the message, with "." added after a character that sorts after
  // it, in a box titled with the application title.
  void reportError(const QString& message);
  // Runs a handler; an error it does not handle goes to the default error report.
  void runHandler(Handler handler);
  void runGuarded(const std::function<void()>& step);
  // Runs a declared document command in its frame, asking through the prompts; errors go on
  // to the caller.
  commands::CommandResult runCommand(const commands::CommandDecl& command);
  // The same with the answers given by the caller instead of asked.
  commands::CommandResult runCommand(const commands::CommandDecl& command,
                                     commands::ParamSource& params);
  StatusPanels& panels() { return *panels_; }
  CommandUndo& commandUndo() { return *commandUndo_; }
  // Runs a recipe file on the document as one command; errors go to the caller.
  void runRecipeFile(const QString& path);
  // Printing: the current printer (made when first needed, kept for the run), the page
  // rectangle from the settings file's margins, and the document printed on the printer.
  QPrinter& printer();
  void SetPrintMargins();
  void Print(const QString& title);
  print::PageRect PageRect;

  EditorView* RichEdit1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QFont FontDialog1;                      // the font the font dialog starts from
  QString FStopWord;                      // "EXIT" while a long command is asked to stop
  QString HelpFile;                       // the manual's contents page
  QString HomePage;                       // the maker's home page (a setting)
  ColourValue FontColor = kClWindowText;  // the editor's text colour as the settings write it
  QString SettingsFile;

 public slots:
  void Mexit1Click();

  void MnewClick();
  void MopenClick();
  void MsaveClick();
  void MTsave1Click();
  void MreloadClick();
  void Mfileinfo1Click();
  void MprintClick();
  void MprintsetClick();
  void Mprinter1Click();

  void MundoClick();
  void MredoClick();
  void McommandUndoClick();
  void McommandRedoClick();
  void McutClick();
  void Mcopy1Click();
  void MpastClick();
  void MselectallClick();
  void Medit1Click();
  void MwordwrapClick();
  void MfonttextClick();
  void MtoolbarClick();
  void Mtabset1Click();
  void MviewoptionClick();

  void Mcontents1Click();
  void Mkeyword1Click();
  void Muse1Click();
  void Mombrel1Click();
  void Mversion1Click();

  void Mtojis1Click();
  void MjistosjisClick();
  void MeuctosjisClick();
  void Mutf8tosjisClick();
  void MUnicodeD1Click();
  void Mbase64D1Click();
  void MBinHexD1Click();
  void MmailheaderD1Click();
  void Mcrauto1Click();
  void MCRtoCRLF1Click();
  void MLFtoCRLF1Click();
  void MserchClick();
  void MserchNextClick();
  void Mserchnextup1Click();
  void FindDialog1Find();
  void Mreplace1Click();
  void ReplaceDialog1Find();
  void ReplaceDialog1Replace();

  void MlinetopClick();
  void MlinecenterClick();
  void MlinebottomClick();
  void MjumpClick();
  void Mmark1Click();
  void Mmark2Click();
  void Mmark3Click();
  void Mmark4Click();
  void Mmark5Click();
  void Mmarkset1Click();
  void Mmarkset2Click();
  void Mmarkset3Click();
  void Mmarkset4Click();
  void Mmarkset5Click();

  void MrecordStartClick();
  void MrecordStopClick();
  void MrecipeSaveClick();
  void MrecipeRunClick();

  void RichEdit1KeyDown();
  void RichEdit1MouseDown();
  void RichEdit1SelectionChange();

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  bool FormCloseQuery();
  void buildMenus();
  void buildToolBar();
  void setWordWrap(bool on);
  void openManualPage(const QString& page);
  // Files dropped on the window: the first one is opened.
  void WMDropFiles(const QString& path);
  // Open's question before a changed, non-empty document is replaced: false to keep it.
  bool mayReplaceDocument();
  // The extended opens: the open dialog, the file read through the mode's conversion, the
  // caption and panels.
  void openExtended(OpenMode mode);
  void applyFontColour();
  // The view's marks, line numbers and caret line (main_window_view.cpp): the check marks
  // built, read from and written to the settings file.
  void buildViewOptionItems();
  void loadViewOptions(const IniFile& ini);
  void saveViewOptions(IniFile& ini) const;
  // The find text's occurrences shaded in the editor, or none when the find text is empty.
  void shadeFindText();
  // The current file goes first in the recent files.
  void rememberFile();
  void openRecent(const std::string& path);
  // Loads the current file again the way it was read, with no question.
  void reloadFile();
  // Asked before a UTF-8 save replaces characters with no Unicode form: false to stop.
  bool mayLoseCharacters(std::size_t count);
  // A file changed or deleted by another program since it was last read or written is told
  // once, when the window is activated.
  void checkDiskFile();
  // The find and replace steps' view: the match scrolled into view and moved up towards the
  // upper part of the view.
  void scrollMatchUp();
  // `StoreMark` with the mark's menu caption, and `GoToMark`; k from 1 to 5.
  void StoreMark(int k);
  void GoToMark(int k);
  commands::CommandResult runInFrame(const commands::CommandDecl& command,
                                     commands::ParamSource& params);
  // Recipes: the steps run under one progress window, false when the user stopped them; the
  // recipes run last, kept in the settings file and listed at the end of the recipe menu.
  // A step that fails is named by its file and line.
  bool runRecipeSteps(const std::vector<commands::RecipeStep>& steps, const std::string& file);
  void rememberRecipe(const QString& path);
  void listRecentRecipes();
  void setRecording(bool on);

  TextBuffer doc_;
  Session session_;
  QtClipboard clipboard_;
  Prompts& prompts_;
  std::unique_ptr<StatusPanels> panels_;
  RecentFilesMenu* recentFiles_ = nullptr;
  std::shared_ptr<QPrinter> printer_;  // shared: deleted where QPrinter is known
  std::unique_ptr<CommandUndo> commandUndo_;
  bool recording_ = false;
  std::vector<commands::RecipeStep> recorded_;  // the commands run while recording
};

}  // namespace trelvo2::app
