#include "view/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include "core/cp932.h"
#include "view/text_intake.h"

namespace trelvo2::app {

std::string QtClipboard::text() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return {};
  const QString type = QString::fromLatin1(kBytesType);
  if (data->hasFormat(type)) return data->data(type).toStdString();
  const QString s = data->text();
  return enterText(std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()),
                                       static_cast<std::size_t>(s.size())),
                   cp932::IntakeForm::Foreign, window_);
}

void QtClipboard::setText(std::string_view bytes) {
  std::u16string units = cp932::decode(bytes);
  QString s(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  auto* data = new QMimeData;
  data->setText(s);
  data->setData(QString::fromLatin1(kBytesType),
                QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

bool QtClipboard::holdsText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText() && !data->text().isEmpty();
}

}  // namespace trelvo2::app
