// The font dialog `FontDialog1` with the text colour.
#include "app/dialogs/font_colour_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace trelvo2::app {

FontColourDialog::FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent)
    : QFontDialog(font, parent) {
  // The platform's own dialog could not take the colour button.
  setOption(QFontDialog::DontUseNativeDialog);
  // The editor draws in fixed cells: a proportional font would only look spaced out.
  setOption(QFontDialog::MonospacedFonts);
  setCurrentFont(font);  // lists the families again, now by the option
  colourButton_ = new QPushButton(QStringLiteral("色(&C)..."), this);
  colourButton_->setObjectName(QStringLiteral("colourButton"));
  if (auto* buttons = findChild<QDialogButtonBox*>()) {
    buttons->addButton(colourButton_, QDialogButtonBox::ActionRole);
  }
  connect(colourButton_, &QPushButton::clicked, this, &FontColourDialog::chooseColour);
  showColour(colour);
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
