/*
 * Makes the two standard-icon buttons of a dialog, parented to it and placed at the given
 * geometry. Only cancelBitBtn connects its click, to reject(). The OK button is made the default
 * so that Enter presses it, and what it does is left to the caller.
 */
#include "app/dialogs/bit_buttons.h"

#include <QDialog>
#include <QPushButton>
#include <QStyle>

namespace trelvo2::app {

QPushButton* okBitBtn(QDialog* dialog, const QRect& geometry) {
  auto* button = new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogOkButton),
                                 QStringLiteral("OK"), dialog);
  button->setObjectName(QStringLiteral("BitBtn1"));
  button->setGeometry(geometry);
  button->setDefault(true);
  return button;
}

QPushButton* cancelBitBtn(QDialog* dialog, const QRect& geometry) {
  auto* button = new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogCancelButton),
                                 QStringLiteral("キャンセル"), dialog);
  button->setObjectName(QStringLiteral("BitBtn2"));
  button->setGeometry(geometry);
  QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
  return button;
}

}  // namespace trelvo2::app
