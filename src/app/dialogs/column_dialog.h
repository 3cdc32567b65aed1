// The column dialog `TForm30`: a start column and a width, each a number field with its label,
// over "OK" and "キャンセル". A command adjusts it (caption, labels, hidden parts) before
// showing it.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

namespace trelvo2::app {

class SpinField;

class TForm30 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm30(QWidget* parent = nullptr);

  // The texts of the shown fields, as they stood when OK closed the dialog.
  QStringList acceptedTexts() const { return accepted_; }

  QLabel* Label1;
  QLabel* Label2;
  SpinField* SpinEdit1;
  SpinField* SpinEdit2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  void BitBtn1Click();

  QStringList accepted_;
};

}  // namespace trelvo2::app
