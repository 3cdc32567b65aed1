// The print-settings dialog `TForm6`.
#include "app/dialogs/print_margins_dialog.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <utility>

#include "app/dialogs/bit_buttons.h"
#include "app/dialogs/spin_field.h"
#include "app/platform/fonts.h"
#include "app/platform/sjis_qstring.h"
#include "core/error.h"
#include "core/ini_file.h"
#include "core/int_text.h"
#include "print/margins.h"
#include "print/paper_names.h"

namespace trelvo2::app {
namespace {

// Each field accepts 0 to this value until UpdateMarginLimits sets the printer's range;
// kMaxLength's four characters hold it.
constexpr int kDesignMaximum = 9999;
constexpr int kMaxLength = 4;

QLabel* label(const QString& name, const QString& text, QWidget* parent, int left, int top) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->move(left, top);
  return l;
}

// Each field sits at the same left edge in the margin group; only its top differs.
SpinField* field(const QString& name, QWidget* parent, int top) {
  auto* f = new SpinField(0, kDesignMaximum, parent);
  f->setObjectName(name);
  f->setMaxLength(kMaxLength);
  f->setGeometry(48, top, 57, 21);
  // A field emptied by the user shows 0 at once.
  QObject::connect(f->edit(), &QLineEdit::textChanged, f, [f](const QString& text) {
    // Setting "0" inside the handler fires it again with non-empty text, so it stops after one
    // round.
    if (text.isEmpty()) f->edit()->setText(QStringLiteral("0"));
  });
  return f;
}

// Example: a range of 5 to 200 reads "5-200".
QString rangeText(const print::MarginRange& range) {
  return QString::number(range.minimum) + u'-' + QString::number(range.maximum);
}

int typedMargin(const SpinField* f) {
  // Text that does not parse as a whole number counts as a margin of 0.
  return strToIntDef(toSjis(f->text()), 0);
}

}  // namespace

// Only builds the controls: the fields stay empty and the range and paper labels blank until
// FormCreate runs.
TForm6::TForm6(PrintSettingsRequest request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      request_(std::move(request)) {
  setObjectName(QStringLiteral("Form6"));
  setWindowTitle(QStringLiteral("印刷設定"));
  setFont(substitutedFont(kPGothic, 12));
  setFixedSize(358, 243);

  GroupBox2 = new QGroupBox(QStringLiteral("余白設定(mm)"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(8, 8, 233, 201);
  SEpaperTop = field(QStringLiteral("SEpaperTop"), GroupBox2, 24);
  SEpaperBottom = field(QStringLiteral("SEpaperBottom"), GroupBox2, 56);
  SEpaperLeft = field(QStringLiteral("SEpaperLeft"), GroupBox2, 88);
  SEpaperRight = field(QStringLiteral("SEpaperRight"), GroupBox2, 120);
  Label17 = label(QStringLiteral("Label17"), QStringLiteral("上(&U)"), GroupBox2, 16, 28);
  Label20 = label(QStringLiteral("Label20"), QStringLiteral("下(&D)"), GroupBox2, 16, 60);
  Label18 = label(QStringLiteral("Label18"), QStringLiteral("左(&L)"), GroupBox2, 16, 92);
  Label19 = label(QStringLiteral("Label19"), QStringLiteral("右(&R)"), GroupBox2, 16, 124);
  Label17->setBuddy(SEpaperTop);
  Label20->setBuddy(SEpaperBottom);
  Label18->setBuddy(SEpaperLeft);
  Label19->setBuddy(SEpaperRight);
  LhaniY = label(QStringLiteral("LhaniY"), QString(), GroupBox2, 120, 28);
  LhaniY2 = label(QStringLiteral("LhaniY2"), QString(), GroupBox2, 120, 60);
  LhaniX = label(QStringLiteral("LhaniX"), QString(), GroupBox2, 120, 92);
  LhaniX2 = label(QStringLiteral("LhaniX2"), QString(), GroupBox2, 120, 124);
  Label21 = label(QStringLiteral("Label21"),
                  QStringLiteral("余白は、プリンタによっては、数mm程度ずれることがあります。"),
                  GroupBox2, 16, 161);
  Label21->setWordWrap(true);
  // Two lines of the stand-in font may need more than the 24 pixels the design gave them.
  Label21->resize(199, std::max(24, Label21->heightForWidth(199)));
  QPalette blue = Label21->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  Label21->setPalette(blue);
  LabelP = label(QStringLiteral("LabelP"), QString(), this, 8, 216);

  // OK goes through BitBtn1Click, which closes the dialog only after the settings are written.
  BitBtn1 = okBitBtn(this, QRect(248, 88, 89, 25));
  connect(BitBtn1, &QPushButton::clicked, this, &TForm6::BitBtn1Click);
  BitBtn2 = cancelBitBtn(this, QRect(248, 120, 89, 25));

  // Tab runs top, bottom, left, right, the order of the fields on screen, then the two buttons.
  setTabOrder(SEpaperTop, SEpaperBottom);
  setTabOrder(SEpaperBottom, SEpaperLeft);
  setTabOrder(SEpaperLeft, SEpaperRight);
  setTabOrder(SEpaperRight, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
}

void TForm6::FormCreate() {
  // Limits come first so each field has its range and a 0 before the stored text arrives.
  UpdateMarginLimits();
  const IniFile ini = IniFile::load(QFile::encodeName(request_.settingsFile).toStdString());
  const std::array<std::pair<const char*, SpinField*>, 4> stored = {{
      {"Yohaku_T", SEpaperTop},
      {"Yohaku_L", SEpaperLeft},
      {"Yohaku_B", SEpaperBottom},
      {"Yohaku_R", SEpaperRight},
  }};
  for (const auto& [key, f] : stored)
    f->edit()->setText(fromSjis(ini.readString("Print", key, "")));
  // Run again so that a stored value outside the printer's range is replaced by the range minimum.
  UpdateMarginLimits();
  // Building the description also applies the margins to the page rectangle.
  LabelP->setText(PaperDescription());
  LabelP->adjustSize();
}

// Refreshes the range labels, fills empty fields with 0, gives each field its range and resets any
// value that bringIntoLimits would change to the minimum, rather than to the changed value.
void TForm6::UpdateMarginLimits() {
  const print::MarginLimits limits = print::marginLimits(request_.printerValues());
  LhaniX->setText(rangeText(limits.left));
  LhaniY->setText(rangeText(limits.top));
  LhaniX2->setText(rangeText(limits.right));
  LhaniY2->setText(rangeText(limits.bottom));
  for (QLabel* l : {LhaniX, LhaniY, LhaniX2, LhaniY2}) l->adjustSize();
  for (SpinField* f : {SEpaperTop, SEpaperLeft, SEpaperRight, SEpaperBottom}) {
    if (f->text().isEmpty()) f->edit()->setText(QStringLiteral("0"));
  }
  const std::array<std::pair<SpinField*, print::MarginRange>, 4> ranges = {{
      {SEpaperLeft, limits.left},
      {SEpaperTop, limits.top},
      {SEpaperRight, limits.right},
      {SEpaperBottom, limits.bottom},
  }};
  for (const auto& [f, range] : ranges) {
    f->setRange(range.minimum, range.maximum);
    const int value = f->value();
    // Example: if bringIntoLimits moved 250 to 200 for a range of 5 to 200, the field would show
    // 5.
    if (print::bringIntoLimits(value, range) != value) f->setValue(range.minimum);
  }
}

void TForm6::ApplyDialogMargins() {
  // Limits are applied first so the margins read below are in range, and again after, since the
  // limits are worked out from the printer values as they stand after the new page rectangle.
  UpdateMarginLimits();
  print::Margins margins;
  // The field text is parsed rather than value() read, so what the field shows is what gets
  // applied.
  margins.top = typedMargin(SEpaperTop);
  margins.left = typedMargin(SEpaperLeft);
  margins.bottom = typedMargin(SEpaperBottom);
  margins.right = typedMargin(SEpaperRight);
  request_.setPageRect(print::pageRectFromMargins(request_.printerValues(), margins));
  UpdateMarginLimits();
}

QString TForm6::PaperDescription() {
  // Calling this changes the page rectangle as a side effect, before the paper is described.
  ApplyDialogMargins();
  return fromUtf8(print::paperDescription(request_.printerValues(), request_.screenDpi));
}

// A failure is reported and the dialog stays open.
void TForm6::BitBtn1Click() {
  try {
    ApplyDialogMargins();
    UpdateMarginLimits();
    IniFile ini = IniFile::load(QFile::encodeName(request_.settingsFile).toStdString());
    // The texts saved are those left after the limits were applied, not necessarily what was
    // typed.
    ini.writeString("Print", "Yohaku_T", toSjis(SEpaperTop->text()));
    ini.writeString("Print", "Yohaku_L", toSjis(SEpaperLeft->text()));
    ini.writeString("Print", "Yohaku_B", toSjis(SEpaperBottom->text()));
    ini.writeString("Print", "Yohaku_R", toSjis(SEpaperRight->text()));
    ini.save();
  } catch (const Error& e) {
    request_.reportError(QString::fromUtf8(e.what()));
    return;
  }
  // Reached only when writing the settings succeeded.
  accept();
}

}  // namespace trelvo2::app
