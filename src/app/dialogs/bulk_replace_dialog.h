// The replace-all dialog `TForm25` "一括置換": a find text and a replace text, each with a
// history of twenty in the settings file. In its regular-expression form it also shows the
// label "文字列には正規表現が使えます。", "文字の同一視(&D)" and the panel of token buttons.
#pragma once

#include <QDialog>
#include <functional>

#include "app/dialogs/prompts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace trelvo2::app {

class TForm25 : public QDialog {
  Q_OBJECT

 public:
  // Loads both histories (FormCreate); a non-empty request.find replaces the find field's text.
  explicit TForm25(const ReplaceTextsRequest& request, QWidget* parent = nullptr);

  // The find and replace texts (Shift_JIS); in the regular-expression form followed by "1" or
  // "0" for 文字の同一視.
  QList<QByteArray> texts() const;

  // Where a token button puts its token: in place of the selection of the combo box that has
  // the focus, its caret then caretAt characters into the token (inner carets stand among
  // one-byte characters, so this counts bytes too); Front puts it before the whole text, End
  // after it. With the focus elsewhere nothing happens.
  enum class TokenPlace { Selection, Front, End };
  void InsertToken(const QString& token, int caretAt, TokenPlace place = TokenPlace::Selection);

  QLabel* Lgrep1 = nullptr;
  QComboBox* CBRegExp = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* CBusefuzzy = nullptr;
  QWidget* Panel2 = nullptr;  // the token buttons, in three groups

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void saveHistories();
  QWidget* makeTokenPanel();

  QString settingsFile_;
  std::function<void(const QString&)> reportError_;
};

}  // namespace trelvo2::app
