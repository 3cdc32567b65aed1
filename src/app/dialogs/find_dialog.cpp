// The find dialog `TForm32` "検索".
#include "app/dialogs/find_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "app/dialogs/sjis_fields.h"
#include "core/ini_file.h"
#include "search/histories.h"

namespace trelvo2::app {
namespace {

// The section that holds the check boxes, the direction and the last text; the history is kept
// under kFindHistory.
constexpr const char* kSection = "FindDialogEx";
// UpDown is written as 0 for up and 1 for down; on reading, any value but 0 selects down.
constexpr int kDownIndex = 1;

std::string localPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

TForm32::TForm32(const FindDialogRequest& request, QWidget* parent)
    : QDialog(parent), settingsFile_(request.settingsFile), reportError_(request.reportError) {
  setWindowTitle(QStringLiteral("検索"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  ComboBox1 = new QComboBox(this);
  makeSjisHistoryBox(ComboBox1);
  ComboBox1->setMinimumWidth(280);
  Label1 = new QLabel(QStringLiteral("検索する文字列(&N):"), this);
  Label1->setBuddy(ComboBox1);
  layout->addWidget(Label1);
  layout->addWidget(ComboBox1);
  auto* middle = new QHBoxLayout;
  auto* checks = new QVBoxLayout;
  CheckBox1 = new QCheckBox(QStringLiteral("単語単位で探す(&W)"), this);
  CheckBox2 = new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)"), this);
  checks->addWidget(CheckBox1);
  CheckBox3 = new QCheckBox(QStringLiteral("正規表現(&X)"), this);
  checks->addWidget(CheckBox2);
  checks->addWidget(CheckBox3);
  checks->addStretch();
  middle->addLayout(checks);
  RadioGroup1 = new QGroupBox(QStringLiteral("検索する方向"), this);
  auto* radios = new QHBoxLayout(RadioGroup1);
  up = new QRadioButton(QStringLiteral("上へ(&U)"), RadioGroup1);
  down = new QRadioButton(QStringLiteral("下へ(&D)"), RadioGroup1);
  radios->addWidget(up);
  radios->addWidget(down);
  // Down stays checked until FormCreate reads the stored direction.
  down->setChecked(true);
  middle->addWidget(RadioGroup1);
  layout->addLayout(middle);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BitBtn1 = new QPushButton(QStringLiteral("検索(&F)"), this);
  BitBtn2 = new QPushButton(QStringLiteral("キャンセル"), this);
  BitBtn1->setDefault(true);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Tab order follows this array, each widget chained to the one before it.
  QWidget* order[] = {ComboBox1, CheckBox1, CheckBox2, CheckBox3, up, down, BitBtn1, BitBtn2};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  // accept() runs even when BitBtn1Click returned early on an empty text.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    BitBtn1Click();
    accept();
  });
  // Cancel writes nothing to the settings file.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

  FormCreate();
  // A selection passed in by the caller overrides the history and the stored text.
  if (!request.selected.isEmpty()) setSjisEditText(ComboBox1, request.selected);
}

void TForm32::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ComboBox1->setFocus();
}

void TForm32::FormCreate() {
  const IniFile ini = IniFile::load(localPath(settingsFile_));
  CheckBox1->setChecked(ini.readBool(kSection, "Check1", false));
  CheckBox2->setChecked(ini.readBool(kSection, "Check2", false));
  CheckBox3->setChecked(ini.readBool(kSection, "Check3", false));
  (ini.readInteger(kSection, "UpDown", kDownIndex) == 0 ? up : down)->setChecked(true);
  for (const std::string& item : ini.readHistory(kFindHistory)) {
    addSjisItem(ComboBox1, QByteArray::fromStdString(item));
  }
  ComboBox1->setCurrentIndex(-1);  // the list alone does not fill the field
  // The stored last text fills the field only if it is still empty after the reset.
  if (ComboBox1->currentText().isEmpty()) {
    setSjisEditText(ComboBox1, QByteArray::fromStdString(ini.readString(kSection, "Text", "")));
  }
}

// In order: text, whole word, match case, upward and regular expression. Upward is true only when
// the up button is checked.
FindDialogAnswer TForm32::answer() const {
  return {sjisEditText(ComboBox1), CheckBox1->isChecked(), CheckBox2->isChecked(), up->isChecked(),
          CheckBox3->isChecked()};
}

// A settings file that cannot be written is reported; the search still runs.
void TForm32::BitBtn1Click() {
  const QByteArray typed = sjisEditText(ComboBox1);
  // An empty text changes neither the history nor the settings file.
  if (typed.isEmpty()) return;
  std::vector<std::string> history;
  for (int i = 0; i < ComboBox1->count(); ++i) {
    history.push_back(sjisItem(ComboBox1, i).toStdString());
  }
  // promoteFindText places the typed text in the history. The box is then rebuilt from that
  // history and the typed text put back, since clear() would empty the field.
  promoteFindText(history, typed.toStdString());
  ComboBox1->clear();
  for (const std::string& item : history) addSjisItem(ComboBox1, QByteArray::fromStdString(item));
  setSjisEditText(ComboBox1, typed);
  try {
    // The file is loaded again at click time, and only the history and this section's keys are
    // rewritten.
    IniFile ini = IniFile::load(localPath(settingsFile_));
    ini.writeHistory(kFindHistory, history);
    ini.writeString(kSection, "Text", typed.toStdString());
    ini.writeBool(kSection, "Check1", CheckBox1->isChecked());
    ini.writeBool(kSection, "Check2", CheckBox2->isChecked());
    ini.writeBool(kSection, "Check3", CheckBox3->isChecked());
    ini.writeInteger(kSection, "UpDown", up->isChecked() ? 0 : kDownIndex);
    ini.save();
  } catch (const std::exception& e) {
    if (reportError_) reportError_(QString::fromUtf8(e.what()));
  }
}

}  // namespace trelvo2::app
