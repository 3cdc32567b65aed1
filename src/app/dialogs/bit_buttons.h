// The OK and Cancel buttons of the fixed-layout dialogs, with the style's standard icons.
#pragma once

class QDialog;
class QPushButton;
class QRect;

namespace trelvo2::app {

// "OK", named BitBtn1 and the default button; the dialog connects what it does.
QPushButton* okBitBtn(QDialog* dialog, const QRect& geometry);
// "キャンセル", named BitBtn2; it rejects the dialog.
QPushButton* cancelBitBtn(QDialog* dialog, const QRect& geometry);

}  // namespace trelvo2::app
