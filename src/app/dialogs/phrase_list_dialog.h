// The list dialog `TForm31`: the user builds and orders a list of phrases, loads it from and
// saves it to list files, and the list is remembered in the settings file between runs.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

#include "app/dialogs/prompts.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace trelvo2::app {

class TForm31 : public QDialog {
  Q_OBJECT

 public:
  // What the dialog keeps of one of its file dialogs.
  struct FileDialogState {
    QString InitialDir;
    QString FileName;
  };

  // Reads the history (FormCreate); file dialogs and errors go through prompts and the request.
  TForm31(Prompts& prompts, const ListDialogRequest& request, QWidget* parent = nullptr);

  // The phrases in list order, as Shift_JIS bytes.
  QList<QByteArray> items() const;

  QLabel* Label1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QPushButton* BitBtn4 = nullptr;
  QPushButton* BitBtn5 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  FileDialogState OpenDialog31;
  FileDialogState SaveDialog31;

 public slots:
  void Button1Click();
  void BitBtn3Click();
  void BitBtn1Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void ListBox1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void FormCreate();
  void addItem(const QByteArray& bytes);
  void setItems(const QList<QByteArray>& items);
  // The selected row, or -1.
  int selectedRow() const;
  // Selects a row (none past the last) as the program does, which is no click of the user.
  void selectRow(int row);
  void exchange(int row, int other);
  void reportError(const QString& message) const;

  Prompts& prompts_;
  QString settingsFile_;
  std::function<void(const QString&)> reportError_;
};

}  // namespace trelvo2::app
