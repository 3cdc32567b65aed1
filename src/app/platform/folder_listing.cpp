/*
 * Lists a folder for the file dialog by walking its raw entry bytes. Each name is shown through
 * shownName, and stat tells folders from files. Files are filtered by the wildcard patterns, and
 * the kept entries are then sorted.
 */
#include "app/platform/folder_listing.h"

#include <sys/stat.h>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "app/platform/local_path.h"
#include "core/dir_entries.h"

namespace trelvo2::app {
namespace {

bool matchesAny(const QString& name, const QList<QRegularExpression>& wildcards) {
  return std::any_of(wildcards.begin(), wildcards.end(),
                     [&](const QRegularExpression& re) { return re.match(name).hasMatch(); });
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& name) {
  // The root already ends in a slash, so "/" and "etc" give "/etc" rather than "//etc".
  return folder == "/" ? folder + name : folder + '/' + name;
}

std::vector<FolderEntry> listFolder(const std::string& folder, const QString& patterns) {
  QList<QRegularExpression> wildcards;
  // Runs of blanks give no empty pattern; an empty patterns string matches no file, so only
  // folders are listed.
  for (const QString& pattern : patterns.split(u' ', Qt::SkipEmptyParts)) {
    wildcards << QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
  }
  std::vector<FolderEntry> entries;
  forEachDirEntry(folder, [&](std::string_view name) {
    // This skips "." and "..", and every hidden name, in one test.
    if (name.empty() || name.front() == '.') return true;
    FolderEntry entry{std::string(name), shownName(name)};
    struct stat st {};
    // A link counts as what it points to, as a file dialog shows it.
    entry.folder = ::stat(joinPath(folder, entry.name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    // Folders are kept whatever the patterns say, so the user can always navigate.
    if (entry.folder || matchesAny(entry.shown, wildcards)) entries.push_back(std::move(entry));
    return true;
  });
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    // When exactly one of the two is a folder, a comes first only if it is the folder.
    if (a.folder != b.folder) return a.folder;
    return a.shown.compare(b.shown, Qt::CaseInsensitive) < 0;
  });
  return entries;
}

}  // namespace trelvo2::app
