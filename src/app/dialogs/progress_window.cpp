// The progress window `TForm24`.
#include "app/dialogs/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "app/platform/fonts.h"
#include "app/platform/title_bar.h"

namespace trelvo2::app {

// The dialog keeps a reference to the caller's stop word, so that string must outlive the window.
// The window flags ask for a title bar that carries no buttons of its own.
TForm24::TForm24(QString& stopWord, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      stopWord_(stopWord) {
  setObjectName(QStringLiteral("Form24"));
  setWindowTitle(QStringLiteral("ﾀﾞﾝﾌﾟ表示中"));
  setFont(substitutedFont(kPGothic, 12));
  setFixedSize(338, 112);

  Ldump1 = new QLabel(this);
  Ldump1->setObjectName(QStringLiteral("Ldump1"));
  Ldump1->setGeometry(8, 8, 322, 16);

  Ldump2 = new QLabel(QStringLiteral("ﾀﾞﾝﾌﾟ表示中．．．"), this);
  Ldump2->setObjectName(QStringLiteral("Ldump2"));
  Ldump2->setGeometry(126, 48, 204, 16);
  Ldump2->setStyleSheet(QStringLiteral("color: blue;"));

  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                            QStringLiteral("キャンセル"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(125, 80, 89, 25);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm24::BitBtn1Click);

  // With no primary screen the window keeps its default position; otherwise its centre is placed
  // on the screen's centre.
  if (const QScreen* screen = QApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
}

void TForm24::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  showCaptionAlone(*this);
}

void TForm24::BitBtn1Click() {
  // The caller reads this word to stop its long command. Hiding does not delete the window, so the
  // object stays alive after Cancel.
  stopWord_ = kStopWordExit;
  hide();
}

void TForm24::reject() {
  // Esc and the close request run through the button, so every way out sets the stop word.
  // QDialog::reject is never called, so no Rejected result is set here.
  BitBtn1->click();
}

}  // namespace trelvo2::app
