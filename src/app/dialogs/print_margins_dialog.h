// The print-settings dialog `TForm6`: the four margins in millimetres with the ranges the
// printer allows, and the paper, over "OK" and "キャンセル".
#pragma once

#include <QDialog>

#include "app/dialogs/prompts.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace trelvo2::app {

class SpinField;

class TForm6 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm6(PrintSettingsRequest request, QWidget* parent = nullptr);

  // Fills the fields from the settings file; throws Error when there is no printer.
  void FormCreate();
  // The fields' limits from the printer; a value outside them becomes the minimum.
  void UpdateMarginLimits();
  // The editor's page rectangle from the margins in the fields.
  void ApplyDialogMargins();
  QString PaperDescription();

  QGroupBox* GroupBox2;
  QLabel* Label17;
  QLabel* Label18;
  QLabel* Label19;
  QLabel* Label20;
  QLabel* Label21;
  SpinField* SEpaperTop;
  SpinField* SEpaperBottom;
  SpinField* SEpaperLeft;
  SpinField* SEpaperRight;
  QLabel* LhaniY;
  QLabel* LhaniY2;
  QLabel* LhaniX;
  QLabel* LhaniX2;
  QLabel* LabelP;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void BitBtn1Click();

  PrintSettingsRequest request_;
};

}  // namespace trelvo2::app
