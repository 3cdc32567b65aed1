/*
 * Builds the texts that the status bar and the file-properties dialog show about a file.
 * describeFile reads the size and modification time through the file's local byte path, so a name
 * the locale cannot spell still resolves. It takes the name, location, mode bits and owner from
 * QFileInfo. The size, date and kind helpers each format a single value.
 */
#include "app/platform/file_properties.h"

#include <QFile>
#include <QFileInfo>

#include "app/platform/local_path.h"
#include "codes/jconvert_detect.h"
#include "core/file_facts.h"

namespace trelvo2::app {
namespace {

// "rwxr-x---", as a directory listing shows the mode bits.
QString permissionText(QFileDevice::Permissions p) {
  // The bits are ordered owner, group, other, each as read, write, execute, so the nine letters
  // come out in the order a listing prints them.
  const std::pair<QFileDevice::Permission, char> bits[] = {
      {QFileDevice::ReadOwner, 'r'}, {QFileDevice::WriteOwner, 'w'}, {QFileDevice::ExeOwner, 'x'},
      {QFileDevice::ReadGroup, 'r'}, {QFileDevice::WriteGroup, 'w'}, {QFileDevice::ExeGroup, 'x'},
      {QFileDevice::ReadOther, 'r'}, {QFileDevice::WriteOther, 'w'}, {QFileDevice::ExeOther, 'x'},
  };
  QString text;
  // Example: mode 0750 gives owner rwx, group r-x and other nothing, so the text is "rwxr-x---".
  for (const auto& [bit, letter] : bits) text += QLatin1Char(p.testFlag(bit) ? letter : '-');
  return text;
}

}  // namespace

QString sizeText(qint64 size, const QLocale& locale) {
  QLocale grouped = locale;
  // Clearing OmitGroupSeparator forces grouping even for the C locale, which omits separators by
  // default: 1234567 becomes "1,234,567 byte".
  grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  return grouped.toString(size) + QStringLiteral(" byte");
}

QString dateText(const QDateTime& time, const QLocale& locale) {
  // The digits stay ASCII whatever the locale writes numbers with.
  return time.toString(QStringLiteral("yyyy.MM.dd")) + u'(' +
         locale.dayName(time.date().dayOfWeek(), QLocale::ShortFormat) + u')';
}

QString kindText(std::string_view text) {
  // An empty kind is shown by describeFile as a dash.
  if (text.empty()) return {};
  return QString::fromUtf8(charCodeKindText(DetectCharCode(text)));
}

std::optional<FileProperties> describeFile(const QString& path, std::string_view documentText,
                                           const QLocale& locale) {
  // When fileFacts yields nothing for the path's bytes, the dialog gets no properties at all.
  const std::optional<FileFacts> facts = fileFacts(localPath(path));
  if (!facts) return std::nullopt;
  const QFileInfo info(path);
  // The time from fileFacts is read as seconds since the epoch and shown in local time.
  const QDateTime modified = QDateTime::fromSecsSinceEpoch(facts->modified);
  const QString kind = kindText(documentText);
  // An id without a name in the user database shows as its number.
  const QString owner = info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();
  const QString group = info.group().isEmpty() ? QString::number(info.groupId()) : info.group();
  FileProperties properties;
  properties.title = info.fileName() + QStringLiteral("のプロパティ");
  // The rows appear in this order; the date row adds the time after the weekday, as in
  // "2007.05.12(土) 14:03:09".
  properties.rows = {
      {QStringLiteral("名前"), info.fileName()},
      {QStringLiteral("場所"), info.absolutePath()},
      {QStringLiteral("サイズ"), sizeText(facts->size, locale)},
      {QStringLiteral("更新日時"),
       dateText(modified, locale) + u' ' + modified.toString(QStringLiteral("HH:mm:ss"))},
      {QStringLiteral("アクセス権"), permissionText(info.permissions())},
      {QStringLiteral("所有者"), owner + u':' + group},
      {QStringLiteral("文字コード"), kind.isEmpty() ? QStringLiteral("－") : kind},
  };
  return properties;
}

}  // namespace trelvo2::app
