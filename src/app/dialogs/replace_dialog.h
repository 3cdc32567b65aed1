// The modeless replace dialog in the platform's style: find text, replace text, whole word,
// match case, regular expression; "次を検索", "置換", "すべて置換" and "キャンセル". It stays open
// while the user edits, keeps its texts while the window lives, and reports each button to the
// window.
#pragma once

#include <QDialog>
#include <functional>

#include "app/dialogs/prompts.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace trelvo2::app {

class ReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ReplaceDialog(QWidget* parent = nullptr);

  // Takes the window's handler of the buttons, and the values as the request says; fresh: the
  // dialog was just made.
  void setRequest(const ReplaceDialogRequest& request, bool fresh);
  ReplaceDialogValues values() const;

  QLineEdit* findEdit = nullptr;
  QLineEdit* replaceEdit = nullptr;
  QCheckBox* wholeWord = nullptr;
  QCheckBox* matchCase = nullptr;
  QCheckBox* regex = nullptr;  // "正規表現(&X)"
  QPushButton* findNextButton = nullptr;
  QPushButton* replaceButton = nullptr;
  QPushButton* replaceAllButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  void press(ReplaceButton button);
  void updateButtons();

  std::function<void(ReplaceButton, const ReplaceDialogValues&)> pressed_;
};

}  // namespace trelvo2::app
