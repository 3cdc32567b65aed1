// The font dialog with the text colour beside it: Qt's font dialog has no colour of its own.
#pragma once

#include <QColor>
#include <QFontDialog>

class QPushButton;

namespace trelvo2::app {

class FontColourDialog : public QFontDialog {
  Q_OBJECT

 public:
  FontColourDialog(const QFont& font, const QColor& colour, QWidget* parent);
  // The colour chosen with "色(&C)...", or an invalid colour when none was.
  QColor chosenColour() const { return chosen_; }

 private:
  void offerCellFontsOnly(const QString& current);
  void chooseColour();
  void showColour(const QColor& colour);

  QPushButton* colourButton_;
  QColor shown_;
  QColor chosen_;
};

}  // namespace trelvo2::app
