/*
 * Gives the settings path. The TRELVO2_SETTINGS variable wins when it is non-empty; otherwise
 * settingsFilePath works from the program's path in file-name bytes.
 */
#include "app/platform/settings_file.h"

#include <QCoreApplication>
#include <QFile>

#include "core/settings_path.h"

namespace trelvo2::app {

QString programSettingsFile() {
  const QString forced = qEnvironmentVariable("TRELVO2_SETTINGS");
  if (!forced.isEmpty()) return forced;
  // The program path is handed over as local file-name bytes, and the result is decoded back the
  // same way.
  const std::string program =
      QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
  return QFile::decodeName(settingsFilePath(program).c_str());
}

}  // namespace trelvo2::app
