// The View menu: caret moves, the five line marks and the character count.
#include <QAction>

#include "app/dialogs/prompts.h"
#include "app/platform/sjis_qstring.h"
#include "app/window/main_window.h"
#include "search/navigation.h"

namespace trelvo2::app {

// Top and bottom also scroll the caret into view and give the editor focus; centre and jump only
// set the caret.
void TForm1::MlinetopClick() {
  doc_.SetSelStart(0);
  doc_.ScrollCaret();
  doc_.SetFocus();
}

void TForm1::MlinecenterClick() {
  doc_.SetSelStart(middleLineCaret(doc_));
}

void TForm1::MlinebottomClick() {
  doc_.SetSelStart(lastLineCaret(doc_));
  doc_.ScrollCaret();
  doc_.SetFocus();
}

void TForm1::MjumpClick() {
  const std::optional<QString> typed = prompts_.inputBox(
      QStringLiteral("指定行へジャンプ"), QStringLiteral("行番号を入力して下さい"), QString());
  // A cancelled input box gives no value and leaves the caret where it was.
  if (!typed) return;
  // The typed text is turned into Shift_JIS before typedLineCaret reads it.
  doc_.SetSelStart(typedLineCaret(doc_, toSjis(*typed)));
}

// The menu item Mmark<k> shows the returned line plus one, so a returned 9 reads "10行"; when no
// item has that name, only the mark is stored.
void TForm1::StoreMark(int k) {
  const int line = storeMark(session_, doc_, k);
  auto* item = findChild<QAction*>(QStringLiteral("Mmark%1").arg(k));
  if (item) item->setText(QStringLiteral("マーク(&%1) %2行").arg(k).arg(line + 1));
}

// k runs 1 to 5, one value per Mmark handler below.
void TForm1::GoToMark(int k) {
  doc_.SetSelStart(markCaret(session_, doc_, k));
  doc_.SetFocus();
}

void TForm1::Mmark1Click() {
  GoToMark(1);
}

void TForm1::Mmark2Click() {
  GoToMark(2);
}

void TForm1::Mmark3Click() {
  GoToMark(3);
}

void TForm1::Mmark4Click() {
  GoToMark(4);
}

void TForm1::Mmark5Click() {
  GoToMark(5);
}

void TForm1::Mmarkset1Click() {
  StoreMark(1);
}

void TForm1::Mmarkset2Click() {
  StoreMark(2);
}

void TForm1::Mmarkset3Click() {
  StoreMark(3);
}

void TForm1::Mmarkset4Click() {
  StoreMark(4);
}

void TForm1::Mmarkset5Click() {
  StoreMark(5);
}

}  // namespace trelvo2::app
