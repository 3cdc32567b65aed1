/*
 * Builds the about box at fixed pixel positions inside a 214 by 178 dialog, each label placed by
 * its top-left point and sized once to its own text. The Version label starts empty and is given a
 * minimum width of 100, which leaves room for text set on it later. OK accepts the dialog, and the
 * box centres itself on its screen once, during construction.
 */
#include "app/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/fonts.h"
#include "app/tool_icons.h"

namespace trelvo2::app {
namespace {

// Makes a label in the parent's font, changing only its pixel size and weight. adjustSize runs
// once here, so the label fits the text it has now; text set later is not re-fitted.
QLabel* label(const QString& text, QWidget* parent, QPoint at, int pixelSize, bool bold) {
  auto* l = new QLabel(text, parent);
  QFont font = parent->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  l->setFont(font);
  l->move(at);
  l->adjustSize();
  return l;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Trelvo"));
  setFont(substitutedFont(kPGothic, 13));
  setStyleSheet(QStringLiteral("QLabel { color: black; }"));
  setFixedSize(214, 178);

  QLabel* maker =
      label(QStringLiteral("Ombrel  ソフトウェアライブラリ"), this, QPoint(15, 9), 13, true);
  maker->setObjectName(QStringLiteral("Label2"));
  maker->setStyleSheet(QStringLiteral("color: blue;"));

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(12, 32, 190, 105);

  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setPixmap(programIcon().pixmap(32, 32));
  icon->setGeometry(8, 8, 32, 32);

  label(QStringLiteral("Trelvo2"), panel, QPoint(68, 16), 16, true)
      ->setObjectName(QStringLiteral("ProductName"));
  Version = label(QString(), panel, QPoint(78, 47), 16, true);
  Version->setObjectName(QStringLiteral("Version"));
  Version->setMinimumWidth(100);
  label(QStringLiteral("Shift_JIS テキストの整形ツール"), panel, QPoint(12, 85), 13, false);

  OKButton = new QPushButton(QStringLiteral("閉じる(&C)"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(118, 143, 83, 26);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  // The box is centred on the screen it has at construction, before it is shown; rect() already
  // has the fixed size set above.
  if (const QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

}  // namespace trelvo2::app
