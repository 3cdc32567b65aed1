// The main window `TForm1`: start, services, close.
#include "app/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QUrl>
#include <new>

#include "app/dialogs/prompts.h"
#include "app/platform/fonts.h"
#include "app/platform/help_files.h"
#include "app/platform/settings_file.h"
#include "app/platform/texts.h"
#include "app/platform/tool_icons.h"
#include "app/window/command_undo.h"
#include "app/window/status_panels.h"
#include "view/editor_view.h"
#include "view/text_intake.h"

namespace trelvo2::app {
namespace {

const QString kChangedMarker = QStringLiteral(" 変更 ");
constexpr int kPanelPadding = 4;

}  // namespace

TForm1::TForm1(Prompts& prompts, const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(appTitle());
  setWindowIcon(programIcon());
  setFont(substitutedFont(kPGothic, 12));

  doc_.setClipboard(&clipboard_);
  clipboard_.setWindow(this);
  RichEdit1 = new EditorView(doc_, this);
  RichEdit1->setFont(substitutedFont(kGothic, 13));
  setCentralWidget(RichEdit1);
  connect(RichEdit1, &EditorView::keyPressed, this, &TForm1::RichEdit1KeyDown);
  connect(RichEdit1, &EditorView::mousePressed, this, &TForm1::RichEdit1MouseDown);
  connect(RichEdit1, &EditorView::selectionChange, this, &TForm1::RichEdit1SelectionChange);
  connect(RichEdit1, &EditorView::errorOccurred, this, &TForm1::reportError);

  panels_ = std::make_unique<StatusPanels>(statusBar());
  commandUndo_ = std::make_unique<CommandUndo>(*this);
  buildMenus();
  buildToolBar();
  // The window's font is not the menus'.
  menuBar()->setFont(QApplication::font());
  RichEdit1->setPopupMenu(PopupMenu1);

  // Start-up: the help pages, the hint handler (event()), dropped files, the defaults of the
  // window, then what the settings file holds.
  HelpFile = manualPage(QStringLiteral("index.html"));
  HomePage = QUrl::fromLocalFile(manualPage(QStringLiteral("about.html"))).toString();
  setAcceptDrops(true);
  FitToWorkArea();
  SettingsFile = settingsFile.isEmpty() ? programSettingsFile() : settingsFile;
  LoadSettings();
  listRecentRecipes();
  setRecording(false);
  UpdateCaretPanels();
}

TForm1::~TForm1() {
  // The view leaves the buffer before the buffer, a member, is gone.
  delete RichEdit1;
}

void TForm1::FitToWorkArea() {
  if (const QScreen* s = screen()) setGeometry(s->availableGeometry());
  FStopWord.clear();
  FontDialog1 = RichEdit1->font();
  findChild<QAction*>(QStringLiteral("Mtoolbar"))->setChecked(true);
}

// ---- services ---------------------------------------------------------------------------------

void TForm1::UpdateCaretPanels() {
  const Pos p = doc_.SelStart();
  const int line = doc_.LineFromChar(p);
  const Pos start = doc_.LineIndex(line);
  const QString caret = QStringLiteral("　%1 行　%2 列　").arg(line + 1).arg(p - start + 1);
  const QString count = QStringLiteral("　%1 行　").arg(doc_.Lines().Count());
  panels_->setWidth(0, panels_->textWidth(caret) + kPanelPadding);
  panels_->setWidth(1, panels_->textWidth(count) + kPanelPadding);
  panels_->setWidth(2, panels_->textWidth(kChangedMarker) + kPanelPadding);
  panels_->setText(0, caret);
  panels_->setText(1, count);
  panels_->setText(2, doc_.Modified() ? kChangedMarker : QString());
}

void TForm1::MarkChanged() {
  panels_->setText(2, kChangedMarker);
  panels_->setWidth(2, panels_->textWidth(kChangedMarker) + kPanelPadding);
}

void TForm1::SetTitleFile(const QString& name) {
  const QString base = QStringLiteral("Trelvo");
  setWindowTitle(name.isEmpty() ? base : base + QStringLiteral(" － ") + name);
}

void TForm1::ShowAppHint(const QString& hint) {
  panels_->setText(StatusPanels::kCount - 1, hint);
}

void TForm1::reportError(const QString& message) {
  QString text = message;
  if (!text.isEmpty() && text.back() > QLatin1Char('.')) text += QLatin1Char('.');
  prompts_.errorReport(text);
}

void TForm1::runHandler(Handler handler) {
  runGuarded([this, handler] { (this->*handler)(); });
}

void TForm1::runGuarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    reportError(QStringLiteral("メモリが不足しています"));
  } catch (const std::exception& e) {
    reportError(QString::fromUtf8(e.what()));
  }
}

// ---- editor events and the window's own ---------------------------------------------------------

void TForm1::RichEdit1KeyDown() {
  UpdateCaretPanels();
}

void TForm1::RichEdit1MouseDown() {
  UpdateCaretPanels();
}

void TForm1::RichEdit1SelectionChange() {
  UpdateCaretPanels();
}

// The status texts of buttons and menu items arrive as status-tip events: they go to panel 7,
// never to the bar's message line, which would cover the panels.
bool TForm1::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) {
    ShowAppHint(static_cast<QStatusTipEvent*>(e)->tip());
    return true;
  }
  // Asked once the activation is through, so that the question box does not interrupt it.
  if (e->type() == QEvent::WindowActivate) {
    QMetaObject::invokeMethod(
        this, [this] { runGuarded([this] { checkDiskFile(); }); }, Qt::QueuedConnection);
  }
  if (e->type() == CharactersReplacedEvent::eventType()) {
    ShowAppHint(
        QStringLiteral(
            "Shift_JIS で表せない文字 %1 個を \"?\" にしました（この文書は Shift_JIS です）")
            .arg(static_cast<CharactersReplacedEvent*>(e)->count()));
    return true;
  }
  return QMainWindow::event(e);
}

void TForm1::Mexit1Click() {
  close();
}

void TForm1::closeEvent(QCloseEvent* e) {
  if (FormCloseQuery()) {
    e->accept();
  } else {
    e->ignore();
  }
}

// Closing a changed document asks first, so that a slip of the hand loses no work. Settings
// that cannot be written are reported, and the window closes all the same: a window that
// cannot be closed would be worse than settings lost.
bool TForm1::FormCloseQuery() {
  if (doc_.Modified() && doc_.GetTextLen() != 0 &&
      !prompts_.warningYesNo(
          QStringLiteral("テキストが変更されています。終了してよろしいですか？"))) {
    return false;
  }
  FStopWord.clear();
  runGuarded([this] { SaveSettings(); });
  return true;
}

}  // namespace trelvo2::app
