#include "view/sjis_mime_data.h"

#include <QByteArray>
#include <QString>
#include <string_view>

#include "core/cp932.h"

namespace trelvo2::app {
namespace {

const QString kPlain = QStringLiteral("text/plain");
const QString kPlainUtf8 = QStringLiteral("text/plain;charset=utf-8");

// Line breaks as other programs on this system expect them. The CR of each CR LF is dropped in
// one pass: QString::replace moves the tail once per batch of matches, which on a large text
// with millions of breaks takes minutes.
QString decodedText(std::string_view bytes) {
  std::u16string units = cp932::decode(bytes);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') continue;
    units[kept++] = units[i];
  }
  return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(kept));
}

}  // namespace

bool SjisMimeData::hasFormat(const QString& type) const {
  return formats().contains(type);
}

QStringList SjisMimeData::formats() const {
  return {QString::fromLatin1(kBytesType), kPlain, kPlainUtf8};
}

QVariant SjisMimeData::retrieveData(const QString& type, QMetaType preferred) const {
  if (type == QLatin1String(kBytesType)) {
    return QByteArray(bytes_.data(), static_cast<qsizetype>(bytes_.size()));
  }
  if (type != kPlain && type != kPlainUtf8) return {};
  QString text = decodedText(bytes_);
  if (preferred.id() == QMetaType::QByteArray) return text.toUtf8();
  return text;
}

}  // namespace trelvo2::app
