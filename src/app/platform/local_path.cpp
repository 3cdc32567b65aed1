#include "app/platform/local_path.h"

#include <sys/stat.h>
#include <QFile>
#include <QStringList>

#include "app/platform/sjis_qstring.h"
#include "core/dir_entries.h"

namespace trelvo2::app {
namespace {

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name reads as part (shown, or with the locale's replacement
// characters), or the part's own encoding when none does.
std::string entryNamed(const std::string& folder, const QString& part) {
  std::string found = QFile::encodeName(part).toStdString();
  if (exists(folder + found)) return found;
  forEachDirEntry(folder.empty() ? "." : folder, [&](std::string_view name) {
    const QByteArray raw(name.data(), static_cast<qsizetype>(name.size()));
    if (QFile::decodeName(raw) != part && shownName(name) != part) return true;
    found = name;
    return false;
  });
  return found;
}

}  // namespace

// A name the locale cannot spell reads as Shift_JIS, the character set such names come in.
QString shownName(std::string_view bytes) {
  const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
  const QString decoded = QFile::decodeName(raw);
  return QFile::encodeName(decoded) == raw ? decoded : fromSjis(bytes);
}

std::string localPath(const QString& path) {
  const std::string encoded = QFile::encodeName(path).toStdString();
  if (exists(encoded)) return encoded;
  std::string bytes;
  const QStringList parts = path.split(u'/');
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (i > 0) bytes += '/';
    // The folder so far: empty for the first part of a relative path, else ending in "/".
    bytes += parts[i].isEmpty() ? std::string() : entryNamed(bytes, parts[i]);
  }
  return bytes;
}

// No "/" lies inside a Shift_JIS character, so each part reads on its own.
QString fromLocalPath(const std::string& path) {
  QString shown;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    shown += shownName(std::string_view(path).substr(start, slash - start));
    if (slash == std::string::npos) return shown;
    shown += u'/';
    start = slash + 1;
  }
}

}  // namespace trelvo2::app
