// The replace-all dialog `TForm25` "一括置換".
#include "app/dialogs/bulk_replace_dialog.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <exception>
#include <string>
#include <vector>

#include "app/dialogs/sjis_fields.h"
#include "core/ini_file.h"
#include "search/histories.h"

namespace trelvo2::app {
namespace {

std::string localPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

std::vector<std::string> itemsOf(const QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(sjisItem(box, i).toStdString());
  return items;
}

void setItems(QComboBox* box, const std::vector<std::string>& items) {
  const QByteArray text = sjisEditText(box);
  box->clear();
  for (const std::string& item : items) addSjisItem(box, QByteArray::fromStdString(item));
  setSjisEditText(box, text);
}

QComboBox* historyBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  makeSjisHistoryBox(box);
  box->setMinimumWidth(320);
  return box;
}

}  // namespace

TForm25::TForm25(const ReplaceTextsRequest& request, QWidget* parent)
    : QDialog(parent), settingsFile_(request.settingsFile), reportError_(request.reportError) {
  setWindowTitle(request.caption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  CBRegExp = historyBox(this);
  Lgrep1 = new QLabel(QStringLiteral("検索する文字列(&S)"), this);
  Lgrep1->setBuddy(CBRegExp);
  ComboBox1 = historyBox(this);
  Label2 = new QLabel(QStringLiteral("置換する文字列(&T)"), this);
  Label2->setBuddy(ComboBox1);
  layout->addWidget(Lgrep1);
  layout->addWidget(CBRegExp);
  layout->addWidget(Label2);
  layout->addWidget(ComboBox1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BitBtn1 = new QPushButton(QStringLiteral("置換(&R)"), this);
  BitBtn2 = new QPushButton(QStringLiteral("キャンセル"), this);
  BitBtn1->setDefault(true);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setTabOrder(CBRegExp, ComboBox1);
  setTabOrder(ComboBox1, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    BitBtn1Click();
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    BitBtn2Click();
    reject();
  });
  FormCreate();
  if (!request.find.isEmpty()) setSjisEditText(CBRegExp, request.find);
}

void TForm25::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
  CBRegExp->setFocus();
}

void TForm25::FormCreate() {
  const IniFile ini = IniFile::load(localPath(settingsFile_));
  setItems(CBRegExp, ini.readHistory(kReplaceSearchHistory));
  setItems(ComboBox1, ini.readHistory(kReplaceTextHistory));
  // The first entry of each list becomes its field's text.
  if (CBRegExp->count() > 0) setSjisEditText(CBRegExp, sjisItem(CBRegExp, 0));
  if (ComboBox1->count() > 0) setSjisEditText(ComboBox1, sjisItem(ComboBox1, 0));
}

QList<QByteArray> TForm25::texts() const {
  return {sjisEditText(CBRegExp), sjisEditText(ComboBox1)};
}

void TForm25::BitBtn1Click() {
  std::vector<std::string> finds = itemsOf(CBRegExp);
  std::vector<std::string> replaces = itemsOf(ComboBox1);
  addReplaceText(finds, sjisEditText(CBRegExp).toStdString());
  addReplaceText(replaces, sjisEditText(ComboBox1).toStdString());
  setItems(CBRegExp, finds);
  setItems(ComboBox1, replaces);
  saveHistories();
}

void TForm25::BitBtn2Click() {
  saveHistories();
}

// A settings file that cannot be written is reported; the dialog's answer still stands.
void TForm25::saveHistories() {
  try {
    IniFile ini = IniFile::load(localPath(settingsFile_));
    ini.writeHistory(kReplaceSearchHistory, itemsOf(CBRegExp));
    ini.writeHistory(kReplaceTextHistory, itemsOf(ComboBox1));
    ini.save();
  } catch (const std::exception& e) {
    if (reportError_) reportError_(QString::fromUtf8(e.what()));
  }
}

}  // namespace trelvo2::app
