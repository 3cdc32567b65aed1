// The about box `TAboutBox`, made for each showing.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace trelvo2::app {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent);

  QLabel* Version;
  QPushButton* OKButton;

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace trelvo2::app
