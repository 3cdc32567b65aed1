// Clipboard and undo, select all, the Edit menu's enabling, word wrap, the editor font, the
// tool bar and the tab stops.
#include <QAction>
#include <QFontMetrics>
#include <QToolBar>

#include "app/dialogs/prompts.h"
#include "app/platform/sjis_qstring.h"
#include "app/platform/tab_stops.h"
#include "app/window/command_undo.h"
#include "app/window/main_window.h"
#include "core/int_text.h"
#include "view/editor_view.h"
#include "view/qt_clipboard.h"

namespace trelvo2::app {
namespace {

// Twips to pixels is twips × dpi ÷ 1440: for example 720 twips at 96 dpi gives 48 pixels.
constexpr double kTwipsPerInch = 1440.0;

}  // namespace

void TForm1::MundoClick() {
  doc_.Undo();
}

void TForm1::MredoClick() {
  doc_.Redo();
}

void TForm1::McommandUndoClick() {
  commandUndo_->undo();
}

void TForm1::McommandRedoClick() {
  commandUndo_->redo();
}

void TForm1::McutClick() {
  // With nothing selected the clipboard stays as it is; after the cut the selection length is set
  // to zero.
  if (doc_.SelLength() == 0) return;
  doc_.CutToClipboard();
  doc_.SetSelLength(0);
}

void TForm1::Mcopy1Click() {
  // The same rule as cut: an empty selection copies nothing, and a copy also leaves the selection
  // length at zero.
  if (doc_.SelLength() == 0) return;
  doc_.CopyToClipboard();
  doc_.SetSelLength(0);
}

void TForm1::MpastClick() {
  if (QtClipboard::holdsText()) doc_.PasteFromClipboard();
}

void TForm1::MselectallClick() {
  doc_.SelectAll();
}

// The Edit menu shows what can be done right now; the pop-up menu and the buttons stay
// enabled and test for themselves.
void TForm1::Medit1Click() {
  const bool selected = doc_.SelLength() != 0;
  findChild<QAction*>(QStringLiteral("Mpast"))->setEnabled(QtClipboard::holdsText());
  findChild<QAction*>(QStringLiteral("Mcut"))->setEnabled(selected);
  findChild<QAction*>(QStringLiteral("Mcopy1"))->setEnabled(selected);
  findChild<QAction*>(QStringLiteral("Mundo"))->setEnabled(doc_.CanUndo());
  findChild<QAction*>(QStringLiteral("Mredo"))->setEnabled(doc_.CanRedo());
  findChild<QAction*>(QStringLiteral("McommandUndo"))->setEnabled(commandUndo_->canUndo());
  findChild<QAction*>(QStringLiteral("McommandRedo"))->setEnabled(commandUndo_->canRedo());
  // The line paste is enabled only while the session holds a copied line.
  findChild<QAction*>(QStringLiteral("Mlinepast"))->setEnabled(!session_.CopiedLine.empty());
}

void TForm1::MwordwrapClick() {
  setWordWrap(!RichEdit1->wordWrap());
}

void TForm1::setWordWrap(bool on) {
  RichEdit1->setWordWrap(on);
  findChild<QAction*>(QStringLiteral("Mwordwrap"))->setChecked(on);
  findChild<QAction*>(QStringLiteral("ToolButton1"))->setChecked(on);
}

void TForm1::MfonttextClick() {
  // The dialog opens on the view's current font, and FontDialog1 keeps the chosen one afterwards.
  FontDialog1 = RichEdit1->font();
  const std::optional<FontChoice> choice =
      prompts_.chooseFont(FontDialog1, RichEdit1->palette().color(QPalette::Text));
  if (!choice) return;
  FontDialog1 = choice->font;
  // Updates are suspended while the whole text is selected for the font and colour change, then
  // the selection length is set to zero.
  doc_.Lines().BeginUpdate();
  doc_.SelectAll();
  RichEdit1->setFont(choice->font);
  // An invalid colour means none was chosen, so FontColor keeps its earlier value.
  if (choice->colour.isValid()) {
    const QColor c = choice->colour.toRgb();
    FontColor = colourFromRgb(c.red(), c.green(), c.blue());
    applyFontColour();
  }
  doc_.SetSelLength(0);
  doc_.Lines().EndUpdate();
}

void TForm1::MtoolbarClick() {
  const bool show = ToolBar1->isHidden();
  findChild<QAction*>(QStringLiteral("Mtoolbar"))->setChecked(show);
  ToolBar1->setVisible(show);
}

void TForm1::Mtabset1Click() {
  const std::optional<QString> typed =
      prompts_.inputBox(QStringLiteral("TAB位置設定"), QStringLiteral("TABの文字数"),
                        QString::number(Session::kDefaultTabWidth));
  if (!typed) return;
  // Typed text that does not read as a number falls back to the default tab width.
  const int n = strToIntDef(toSjis(*typed), Session::kDefaultTabWidth);
  session_.TabWidth = n;
  ApplyTabStops(n);
}

void TForm1::ApplyTabStops(int count) {
  const int dpi = RichEdit1->logicalDpiX();
  // The advance of kMeasureRun letters M is averaged to one character and turned into points at
  // the screen's dpi, and tabStopTwips() builds the stops from it.
  const int run = QFontMetrics(RichEdit1->font()).horizontalAdvance(QString(kMeasureRun, 'M'));
  const auto stops = tabStopTwips(count, advancePoints(averageAdvance(run), dpi));

  doc_.Lines().BeginUpdate();
  // The selection is kept, because SelectAll is called before the tab stops are set; it is
  // restored afterwards.
  const Pos start = doc_.SelStart();
  const Pos length = doc_.SelLength();
  doc_.SelectAll();
  QList<qreal> tabs;
  for (const std::int32_t twips : stops) tabs.append(qreal(twips) * dpi / kTwipsPerInch);
  RichEdit1->setTabStops(tabs, dpi / 2.0);  // past the last stop, one every half inch
  doc_.SetSelStart(start);
  doc_.SetSelLength(length);
  doc_.Lines().EndUpdate();
}

}  // namespace trelvo2::app
