#include "app/local_path.h"

#include <dirent.h>

#include <QFile>
#include <QStringList>

namespace trelvo2::app {
namespace {

// The entry of folder whose name reads as part, or the part's own encoding when none does.
std::string entryNamed(const std::string& folder, const QString& part) {
  std::string found = QFile::encodeName(part).toStdString();
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return found;
  while (const dirent* entry = ::readdir(dir)) {
    if (QFile::decodeName(entry->d_name) == part) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string localPath(const QString& path) {
  if (!path.contains(QChar::ReplacementCharacter)) return QFile::encodeName(path).toStdString();
  std::string bytes;
  const QStringList parts = path.split(u'/');
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) bytes += '/';
    const QString& part = parts[i];
    // The folder so far: empty for the first part of a relative path, else ending in "/".
    bytes += part.contains(QChar::ReplacementCharacter) ? entryNamed(bytes, part)
                                                        : QFile::encodeName(part).toStdString();
  }
  return bytes;
}

QString fromLocalPath(const std::string& path) {
  return QFile::decodeName(path.c_str());
}

}  // namespace trelvo2::app
