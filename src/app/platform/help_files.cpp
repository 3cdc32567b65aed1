/*
 * Looks for a manual folder holding index.html, first beside the program and then in the
 * documentation folder relative to it. If neither has one, it falls back to the source tree's
 * manual folder.
 */
#include "app/platform/help_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace trelvo2::app {

QString manualPage(const QString& page) {
  const QString program = QCoreApplication::applicationDirPath();
  for (const QString& folder : {program + QStringLiteral("/manual"),
                                program + u'/' + QString::fromUtf8(TRELVO2_DOC_FROM_BIN)}) {
    if (QFileInfo::exists(folder + QStringLiteral("/index.html"))) {
      return QDir(folder).absoluteFilePath(page);
    }
  }
  return QDir(QStringLiteral(TRELVO2_SOURCE_MANUAL_DIR)).absoluteFilePath(page);
}

}  // namespace trelvo2::app
