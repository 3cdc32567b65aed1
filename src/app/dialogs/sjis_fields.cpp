#include "app/dialogs/sjis_fields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

#include "app/platform/sjis_qstring.h"
#include "core/error.h"

namespace trelvo2::app {
namespace {

constexpr const char* kGivenBytes = "sjisGivenBytes";  // a field's property
constexpr int kBytesRole = Qt::UserRole;               // a list item's bytes

}  // namespace

void makeSjisEdit(QLineEdit* edit) {
  edit->setMaxLength(static_cast<int>(kMaxTextBytes));
}

void setSjisText(QLineEdit* edit, const QByteArray& bytes) {
  edit->setProperty(kGivenBytes, bytes);
  edit->setText(fromSjis(bytes.toStdString()));
}

QByteArray sjisText(const QLineEdit* edit) {
  const QByteArray given = edit->property(kGivenBytes).toByteArray();
  return QByteArray::fromStdString(keptSjis(edit->text(), given.toStdString()));
}

void makeSjisHistoryBox(QComboBox* box) {
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  // Qt's completer matches without regard to case and puts the history's text in place of the
  // typed one; with none, the box matches its list case-sensitively too.
  box->setCompleter(nullptr);
  makeSjisEdit(box->lineEdit());
  const auto picked = [box](int index) {
    if (index >= 0) box->lineEdit()->setProperty(kGivenBytes, sjisItem(box, index));
  };
  QObject::connect(box, &QComboBox::currentIndexChanged, box, picked);
  QObject::connect(box, &QComboBox::activated, box, picked);
}

void addSjisItem(QComboBox* box, const QByteArray& bytes) {
  box->addItem(fromSjis(bytes.toStdString()), bytes);
}

QByteArray sjisItem(const QComboBox* box, int index) {
  return box->itemData(index, kBytesRole).toByteArray();
}

void setSjisEditText(QComboBox* box, const QByteArray& bytes) {
  setSjisText(box->lineEdit(), bytes);
}

QByteArray sjisEditText(const QComboBox* box) {
  return sjisText(box->lineEdit());
}

}  // namespace trelvo2::app
