// The about box `TAboutBox`.
#include "app/dialogs/about_box.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/platform/fonts.h"
#include "app/platform/tool_icons.h"

namespace trelvo2::app {
namespace {

// Position and size are left to the layouts. The font copies the parent's, with only its pixel
// size and weight changed.
QLabel* label(const QString& text, QWidget* parent, int pixelSize, bool bold) {
  auto* l = new QLabel(text, parent);
  QFont font = parent->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  l->setFont(font);
  return l;
}

}  // namespace

// Laid out rather than placed, so that every text is whole at any font and screen resolution.
TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Trelvo"));
  setFont(substitutedFont(kPGothic, 13));
  // Forces black label text whatever the palette says; the maker label's own style sheet below
  // overrides it with blue.
  setStyleSheet(QStringLiteral("QLabel { color: black; }"));

  QLabel* maker = label(QStringLiteral("Ombrel  ソフトウェアライブラリ"), this, 13, true);
  maker->setObjectName(QStringLiteral("Label2"));
  maker->setStyleSheet(QStringLiteral("color: blue;"));

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setPixmap(programIcon().pixmap(32, 32));
  // Fixed at the pixmap's 32 by 32 so the grid cannot stretch it.
  icon->setFixedSize(32, 32);

  QLabel* product = label(QStringLiteral("Trelvo2"), panel, 16, true);
  product->setObjectName(QStringLiteral("ProductName"));
  Version = label(QString(), panel, 16, true);
  Version->setObjectName(QStringLiteral("Version"));
  QLabel* line = label(QStringLiteral("Shift_JIS テキストの整形ツール"), panel, 13, false);
  line->setObjectName(QStringLiteral("Label3"));

  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(8, 8, 12, 8);
  grid->setHorizontalSpacing(28);
  // The icon spans the product and version rows and keeps to the top; the description line in row
  // 2 spans both columns.
  grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  grid->addWidget(product, 0, 1);
  grid->addWidget(Version, 1, 1);
  grid->addWidget(line, 2, 0, 1, 2);
  // Column 1 takes any spare width, so the text column grows and the icon column does not.
  grid->setColumnStretch(1, 1);

  OKButton = new QPushButton(QStringLiteral("閉じる(&C)"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setMinimumSize(83, 26);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 9, 12, 9);
  layout->addWidget(maker);
  // With stretch factor 1 the panel, not the maker line or the buttons, takes any extra height.
  layout->addWidget(panel, 1);
  layout->addLayout(buttons);
  // Version is set after construction: the size is fixed once the box is shown.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// rect() is read here, after the layout has fixed the size with the version text in place, so the
// centre point matches the box as shown. This repeats on every show.
void TAboutBox::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (const QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

}  // namespace trelvo2::app
