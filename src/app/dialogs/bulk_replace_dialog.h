// The replace-all dialog `TForm25` "一括置換": a find text and a replace text, each with a
// history of twenty in the settings file. Its regular-expression panel is never shown.
#pragma once

#include <QDialog>
#include <functional>

#include "app/dialogs/prompts.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace trelvo2::app {

class TForm25 : public QDialog {
  Q_OBJECT

 public:
  // Loads both histories (FormCreate); a non-empty request.find replaces the find field's text.
  explicit TForm25(const ReplaceTextsRequest& request, QWidget* parent = nullptr);

  // The find and replace texts (Shift_JIS).
  QList<QByteArray> texts() const;

  QLabel* Lgrep1 = nullptr;
  QComboBox* CBRegExp = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void saveHistories();

  QString settingsFile_;
  std::function<void(const QString&)> reportError_;
};

}  // namespace trelvo2::app
