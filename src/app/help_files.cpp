/*
 * Builds the path of a manual page from a manual folder beside the program, or from the source
 * tree's manual folder when that folder is missing.
 */
#include "app/help_files.h"

#include <QCoreApplication>
#include <QDir>

namespace trelvo2::app {

QString manualPage(const QString& page) {
  const QDir beside(QCoreApplication::applicationDirPath() + QStringLiteral("/manual"));
  const QDir dir = beside.exists() ? beside : QDir(QStringLiteral(TRELVO2_SOURCE_MANUAL_DIR));
  return dir.absoluteFilePath(page);
}

}  // namespace trelvo2::app
