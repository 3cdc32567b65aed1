#include "view/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

#include "core/cp932.h"
#include "view/sjis_mime_data.h"
#include "view/text_intake.h"

namespace trelvo2::app {

std::string QtClipboard::text() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data) return {};
  // The program's own copy still on the clipboard: its bytes, without a round trip.
  if (const auto* own = qobject_cast<const SjisMimeData*>(data)) return std::string(own->bytes());
  const QString type = QString::fromLatin1(kBytesType);
  if (data->hasFormat(type)) return data->data(type).toStdString();
  const QString s = data->text();
  return enterText(std::u16string_view(reinterpret_cast<const char16_t*>(s.utf16()),
                                       static_cast<std::size_t>(s.size())),
                   cp932::IntakeForm::Foreign, window_);
}

void QtClipboard::setText(std::string_view bytes) {
  QGuiApplication::clipboard()->setMimeData(new SjisMimeData(bytes));
}

// Asked each time the Edit menu opens: the program's own copy answers from its bytes, without
// decoding them.
bool QtClipboard::holdsText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (const auto* own = qobject_cast<const SjisMimeData*>(data)) return !own->bytes().empty();
  return data && data->hasText() && !data->text().isEmpty();
}

}  // namespace trelvo2::app
