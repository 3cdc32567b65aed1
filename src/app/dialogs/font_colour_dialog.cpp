// The font dialog `FontDialog1` with the text colour.
#include "app/dialogs/font_colour_dialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QStringListModel>
#include <algorithm>

#include "app/platform/fonts.h"

namespace trelvo2::app {

FontColourDialog::FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QFontDialog(font, parent) {
  // The platform's own dialog could not take the colour button.
  setOption(QFontDialog::DontUseNativeDialog);
  offerCellFontsOnly(font.family());
  colourButton_ = new QPushButton(QStringLiteral("色(&C)..."), this);
  colourButton_->setObjectName(QStringLiteral("colourButton"));
  if (auto* buttons = findChild<QDialogButtonBox*>()) {
    buttons->addButton(colourButton_, QDialogButtonBox::ActionRole);
  }
  connect(colourButton_, &QPushButton::clicked, this, &FontColourDialog::chooseColour);
  showColour(colour);
}

// The editor draws in fixed cells: a proportional font would only look spaced out. Qt's own
// filter counts Japanese fonts with full-width characters twice as wide as proportional, so
// the family list is cut here; the writing-system choice, which would list every family
// again, goes.
void FontColourDialog::offerCellFontsOnly(const QString& current) {
  const QStringList installed = QFontDatabase::families();
  // The list of families is the one that holds the most installed families.
  QListView* families = nullptr;
  qsizetype most = 0;
  for (auto* list : findChildren<QListView*>()) {
    auto* model = qobject_cast<QStringListModel*>(list->model());
    if (!model) continue;
    const auto known = std::ranges::count_if(
        model->stringList(), [&](const QString& name) { return installed.contains(name); });
    if (known > most) {
      most = known;
      families = list;
    }
  }
  for (auto* box : findChildren<QComboBox*>()) box->hide();
  for (auto* label : findChildren<QLabel*>()) {
    if (qobject_cast<QComboBox*>(label->buddy())) label->hide();
  }
  if (!families) return;
  auto* model = static_cast<QStringListModel*>(families->model());
  QStringList kept = model->stringList();
  kept.removeIf([](const QString& family) { return !drawsInCells(family); });
  model->setStringList(kept);
  // The current family stays chosen, or the first one offered when it is not one of them.
  families->setCurrentIndex(
      model->index(static_cast<int>(std::max<qsizetype>(kept.indexOf(current), 0))));
}

void FontColourDialog::chooseColour() {
  const QColor colour = QColorDialog::getColor(shown_, this, QStringLiteral("色の設定"));
  if (!colour.isValid()) return;
  chosen_ = colour;
  showColour(colour);
}

// A swatch on the button and the sample text in the colour.
void FontColourDialog::showColour(const QColor& colour) {
  shown_ = colour;
  const int side = colourButton_->fontMetrics().height();
  QPixmap swatch(side, side);
  swatch.fill(colour);
  colourButton_->setIcon(swatch);
  if (auto* sample = findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Text, colour);
    sample->setPalette(palette);
  }
}

}  // namespace trelvo2::app
