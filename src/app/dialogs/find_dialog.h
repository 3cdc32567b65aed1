// The find dialog `TForm32` "検索": the find text with its history, whole word, match case,
// regular expression and the direction, all remembered in the settings file when it closes with
// "検索(&F)".
#pragma once

#include <QDialog>
#include <functional>

#include "app/dialogs/prompts.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace trelvo2::app {

class TForm32 : public QDialog {
  Q_OBJECT

 public:
  // Loads the settings (FormCreate); the selected text, when there is one, replaces the last.
  explicit TForm32(const FindDialogRequest& request, QWidget* parent = nullptr);

  FindDialogAnswer answer() const;

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;  // "正規表現(&X)"
  QGroupBox* RadioGroup1 = nullptr;
  QRadioButton* up = nullptr;    // item 0 of RadioGroup1
  QRadioButton* down = nullptr;  // item 1
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

 public slots:
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();

  QString settingsFile_;
  std::function<void(const QString&)> reportError_;
};

}  // namespace trelvo2::app
