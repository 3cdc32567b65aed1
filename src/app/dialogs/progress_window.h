// The progress window `TForm24` of the long commands. Its one duty: Cancel puts "EXIT" into
// the main window's stop word `FStopWord` and hides the window.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace trelvo2::app {

inline const QString kStopWordExit = QStringLiteral("EXIT");

class TForm24 : public QDialog {
  Q_OBJECT

 public:
  TForm24(QString& stopWord, QWidget* parent);

  QLabel* Ldump1;
  QLabel* Ldump2;
  QPushButton* BitBtn1;

 public slots:
  void BitBtn1Click();

 protected:
  void reject() override;  // Esc presses Cancel, and so does the window manager's close request
  void showEvent(QShowEvent* event) override;

 private:
  QString& stopWord_;
};

}  // namespace trelvo2::app
