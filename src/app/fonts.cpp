/*
 * Picks an installed font family for a requested one. The family itself comes first, then two
 * fallbacks whose set depends on whether the request is kPGothic, and last the system's general or
 * fixed font.
 */
#include "app/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace trelvo2::app {

QString substituteFamily(const QString& family) {
  const bool proportional = family == kPGothic;
  const QStringList chain = proportional ? QStringList{family, QStringLiteral("IPAPGothic"),
                                                       QStringLiteral("Noto Sans CJK JP")}
                                         : QStringList{family, QStringLiteral("IPAGothic"),
                                                       QStringLiteral("Noto Sans Mono CJK JP")};
  const QStringList installed = QFontDatabase::families();
  for (const QString& name : chain) {
    // The match ignores case but returns the chain's own spelling.
    if (installed.contains(name, Qt::CaseInsensitive)) return name;
  }
  return QFontDatabase::systemFont(proportional ? QFontDatabase::GeneralFont
                                                : QFontDatabase::FixedFont)
      .family();
}

QFont substitutedFont(const QString& family, int pixelSize) {
  QFont font(substituteFamily(family));
  // The size is set in pixels, not points.
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace trelvo2::app
