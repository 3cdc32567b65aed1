// The column dialog `TForm30`.
#include "app/dialogs/column_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "app/dialogs/bit_buttons.h"
#include "app/dialogs/spin_field.h"
#include "app/platform/fonts.h"

namespace trelvo2::app {
namespace {

// The range each field accepts, and the most characters that can be typed into one.
constexpr int kMinimum = 1;
constexpr int kMaximum = 65353;
constexpr int kMaxLength = 6;

QLabel* label(const QString& name, const QString& text, QWidget* parent, int left, int top) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->move(left, top);
  return l;
}

// Both fields share the left edge 128 and a size of 57 by 21; top sets the row.
SpinField* field(const QString& name, QWidget* parent, int top) {
  auto* f = new SpinField(kMinimum, kMaximum, parent);
  f->setObjectName(name);
  f->setMaxLength(kMaxLength);
  f->setGeometry(128, top, 57, 21);
  return f;
}

}  // namespace

TForm30::TForm30(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form30"));
  setWindowTitle(QStringLiteral("桁削除"));
  setFont(substitutedFont(kPGothic, 12));
  // Fixed size, with the minimise and maximise buttons suppressed by the window flags.
  setFixedSize(201, 152);
  // Where the dialog always stood, not centred.
  move(207, 106);

  SpinEdit1 = field(QStringLiteral("SpinEdit1"), this, 16);
  SpinEdit2 = field(QStringLiteral("SpinEdit2"), this, 48);
  Label1 = label(QStringLiteral("Label1"), QStringLiteral("何桁目から(1-9999)"), this, 16, 20);
  Label2 = label(QStringLiteral("Label2"), QStringLiteral("何文字分(1-9999)"), this, 16, 52);

  // Only OK is connected here; cancelBitBtn connects itself to reject().
  BitBtn1 = okBitBtn(this, QRect(88, 80, 97, 25));
  connect(BitBtn1, &QPushButton::clicked, this, &TForm30::BitBtn1Click);
  BitBtn2 = cancelBitBtn(this, QRect(88, 112, 97, 25));

  setTabOrder(SpinEdit1, SpinEdit2);
  setTabOrder(SpinEdit2, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
}

// Collects the texts of the fields a command has not hidden, start field first. When one field is
// hidden the list has one entry. The list is filled before accept(), so it is ready when exec()
// returns.
void TForm30::BitBtn1Click() {
  accepted_.clear();
  for (const SpinField* f : {SpinEdit1, SpinEdit2}) {
    if (!f->isHidden()) accepted_ << f->text();
  }
  accept();
}

}  // namespace trelvo2::app
