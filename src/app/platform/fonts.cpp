#include "app/platform/fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace trelvo2::app {

QString substituteFamily(const QString& family) {
  const bool proportional = family == kPGothic;
  // Noto before IPA: IPA Gothic draws "_" below its own line height, so the next line of the
  // editor paints over every underscore.
  const QStringList chain =
      proportional
          ? QStringList{family, QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic")}
          : QStringList{family, QStringLiteral("Noto Sans Mono CJK JP"),
                        QStringLiteral("IPAGothic")};
  const QStringList installed = QFontDatabase::families();
  for (const QString& name : chain) {
    if (installed.contains(name, Qt::CaseInsensitive)) return name;
  }
  return QFontDatabase::systemFont(proportional ? QFontDatabase::GeneralFont
                                                : QFontDatabase::FixedFont)
      .family();
}

QFont substitutedFont(const QString& family, int pixelSize) {
  QFont font(substituteFamily(family));
  font.setPixelSize(pixelSize);
  return font;
}

bool drawsInCells(const QString& family) {
  if (QFontDatabase::isFixedPitch(family)) return true;
  // Only a Japanese font can be of two widths; measuring every family would make a desktop
  // with hundreds of them wait.
  if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) return false;
  const QFontMetricsF metrics(QFont(family, 12));
  const qreal cell = metrics.horizontalAdvance(QLatin1Char('M'));
  for (const QChar ch : QStringLiteral("il.W0")) {
    if (metrics.horizontalAdvance(ch) != cell) return false;
  }
  return true;
}

}  // namespace trelvo2::app
