#include "app/platform/local_path.h"

#include <QFile>
#include <QStringList>

#include "core/dir_entries.h"

namespace trelvo2::app {
namespace {

// The entry of folder whose name reads as part, or the part's own encoding when none does.
std::string entryNamed(const std::string& folder, const QString& part) {
  std::string found = QFile::encodeName(part).toStdString();
  forEachDirEntry(folder.empty() ? "." : folder, [&](std::string_view name) {
    if (QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size()))) != part) {
      return true;
    }
    found = name;
    return false;
  });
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
