// The replace dialog `ReplaceDialog1`.
#include "app/dialogs/replace_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/sjis_fields.h"

namespace trelvo2::app {

ReplaceDialog::ReplaceDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("置換"));
  // The dialog is modeless, so the editor stays usable while it is open, and QtPrompts shows it
  // with show() rather than exec().
  setModal(false);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* form = new QFormLayout;
  findEdit = new QLineEdit(this);
  replaceEdit = new QLineEdit(this);
  makeSjisEdit(findEdit);
  makeSjisEdit(replaceEdit);
  findEdit->setMinimumWidth(220);
  form->addRow(QStringLiteral("検索する文字列(&N):"), findEdit);
  form->addRow(QStringLiteral("置換後の文字列(&P):"), replaceEdit);
  left->addLayout(form);
  wholeWord = new QCheckBox(QStringLiteral("単語単位で探す(&W)"), this);
  matchCase = new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)"), this);
  regex = new QCheckBox(QStringLiteral("正規表現(&X)"), this);
  left->addWidget(wholeWord);
  left->addWidget(matchCase);
  left->addWidget(regex);
  left->addStretch();
  layout->addLayout(left);
  auto* right = new QVBoxLayout;
  findNextButton = new QPushButton(QStringLiteral("次を検索(&F)"), this);
  replaceButton = new QPushButton(QStringLiteral("置換(&R)"), this);
  replaceAllButton = new QPushButton(QStringLiteral("すべて置換(&A)"), this);
  cancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
  findNextButton->setDefault(true);
  for (QPushButton* b : {findNextButton, replaceButton, replaceAllButton, cancelButton}) {
    right->addWidget(b);
  }
  right->addStretch();
  layout->addLayout(right);
  // SetFixedSize fixes the dialog at its layout's size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(findNextButton, &QPushButton::clicked, this, [this] { press(ReplaceButton::FindNext); });
  connect(replaceButton, &QPushButton::clicked, this, [this] { press(ReplaceButton::Replace); });
  connect(replaceAllButton, &QPushButton::clicked, this,
          [this] { press(ReplaceButton::ReplaceAll); });
  // close() only hides the dialog and does not delete it, so the next showReplaceDialog call
  // reuses it with its texts.
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::close);
  connect(findEdit, &QLineEdit::textChanged, this, &ReplaceDialog::updateButtons);
  // Calling this once at start makes the buttons begin disabled while the find field is empty.
  updateButtons();
}

void ReplaceDialog::setRequest(const ReplaceDialogRequest& request, bool fresh) {
  // Suppose an open dialog holds "foo", and a request arrives with findFromSelection and the find
  // text "bar". The find text becomes "bar", while the replace text and the options stay as they
  // were.
  if (fresh || request.findFromSelection) setSjisText(findEdit, request.values.find);
  if (fresh) {
    setSjisText(replaceEdit, request.values.replace);
    wholeWord->setChecked(request.values.wholeWord);
    matchCase->setChecked(request.values.matchCase);
    regex->setChecked(request.values.regex);
  }
  // The callback is replaced on every request, so the buttons always run the most recent one.
  pressed_ = request.pressed;
  // Selecting the find text means that typing replaces it.
  findEdit->selectAll();
  findEdit->setFocus();
}

ReplaceDialogValues ReplaceDialog::values() const {
  return {sjisText(findEdit), sjisText(replaceEdit), wholeWord->isChecked(), matchCase->isChecked(),
          regex->isChecked()};
}

// As the platform's dialog, the buttons wait for a find text.
void ReplaceDialog::updateButtons() {
  // An empty find text disables Find Next, Replace and Replace All; Cancel stays enabled.
  const bool any = !findEdit->text().isEmpty();
  for (QPushButton* b : {findNextButton, replaceButton, replaceAllButton}) b->setEnabled(any);
}

void ReplaceDialog::press(ReplaceButton button) {
  // The values are read at the moment of the press. With no callback set, pressing a button does
  // nothing.
  if (pressed_) pressed_(button, values());
}

}  // namespace trelvo2::app
