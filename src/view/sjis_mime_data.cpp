#include "view/sjis_mime_data.h"

#include <QString>
#include <string_view>

#include "core/cp932.h"

namespace trelvo2::app {
namespace {

const QString kPlain = QStringLiteral("text/plain");
const QString kPlainUtf8 = QStringLiteral("text/plain;charset=utf-8");

// Line breaks as other programs on this system expect them.
QString decodedText(const QByteArray& bytes) {
  const std::u16string units =
      cp932::decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  QString text(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

bool SjisMimeData::hasFormat(const QString& type) const {
  return formats().contains(type);
}

QStringList SjisMimeData::formats() const {
  return {QString::fromLatin1(kBytesType), kPlain, kPlainUtf8};
}

QVariant SjisMimeData::retrieveData(const QString& type, QMetaType preferred) const {
  if (type == QLatin1String(kBytesType)) return bytes_;
  if (type != kPlain && type != kPlainUtf8) return {};
  QString text = decodedText(bytes_);
  if (preferred.id() == QMetaType::QByteArray) return text.toUtf8();
  return text;
}

}  // namespace trelvo2::app
