// The fonts the window names and their stand-ins where they are not installed.
#pragma once

#include <QFont>
#include <QString>

namespace trelvo2::app {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");     // fixed pitch
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");  // proportional

// The first installed of the family itself and its stand-ins; a fixed-pitch chain for any
// family but the proportional one.
QString substituteFamily(const QString& family);
// A font of the family (or its stand-in) of the given pixel height.
QFont substitutedFont(const QString& family, int pixelSize);
// Whether the family's one-byte characters share one width, as the editor's cells do: fixed-pitch
// fonts, and Japanese ones whose full-width characters are twice as wide (which the font
// database counts as proportional).
bool drawsInCells(const QString& family);

}  // namespace trelvo2::app
