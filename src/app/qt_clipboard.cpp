/*
 * Moves text between the buffer's CP932 bytes and the system clipboard's Unicode text.
 */
#include "app/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "core/cp932.h"

namespace trelvo2::app {

std::string QtClipboard::text() const {
  QString s = QGuiApplication::clipboard()->text();
  // CR LF is folded first so it becomes one break, not two; a lone CR is then turned into a break
  // too.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Private-use stand-ins of bytes CP932 does not map come back as those exact bytes.
  return cp932::fromView(
      std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()), s.size()));
}

void QtClipboard::setText(std::string_view bytes) {
  std::u16string units = cp932::decode(bytes);
  QString s(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QGuiApplication::clipboard()->setText(s);
}

bool QtClipboard::holdsText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // A clipboard with no MIME data, or with an empty text, counts as holding no text.
  return data && data->hasText() && !data->text().isEmpty();
}

}  // namespace trelvo2::app
