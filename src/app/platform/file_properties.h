// What the status bar and the file-properties dialog say about a file.
#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>
#include <string_view>
#include <utility>

namespace trelvo2::app {

// "1,234,567 byte": grouped with the locale's thousands separator, also where the locale would
// leave it out by default.
QString sizeText(qint64 size, const QLocale& locale);
// "2007.05.12(土)": the date, then the locale's abbreviated weekday.
QString dateText(const QDateTime& time, const QLocale& locale);
// The character-code kind of a document text as the status bar shows it; empty for an empty
// text.
QString kindText(std::string_view text);

struct FileProperties {
  QString title;
  QList<std::pair<QString, QString>> rows;  // label, value
};

// The dialog's rows for the file at path, with the kind of the document text; nothing when no
// such file exists.
std::optional<FileProperties> describeFile(const QString& path, std::string_view documentText,
                                           const QLocale& locale);

}  // namespace trelvo2::app
