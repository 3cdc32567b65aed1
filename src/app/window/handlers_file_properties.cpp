// Status panels 3 to 6 and the file-properties dialog, both about the current file.
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <array>

#include "app/dialogs/prompts.h"
#include "app/platform/file_properties.h"
#include "app/window/main_window.h"
#include "app/window/status_panels.h"
#include "core/file_facts.h"

namespace trelvo2::app {

// Without a current file, or once it is gone, the panels keep what they showed.
void TForm1::UpdateFileProperties() {
  const std::optional<FileFacts> facts = fileFacts(session_.OpenDialog1.FileName);
  if (!facts) return;
  const QLocale locale;
  const std::array<QString, 4> values = {
      sizeText(facts->size, locale),
      dateText(QDateTime::fromSecsSinceEpoch(facts->modified), locale),
      QString::fromStdString(attributeText(*facts)),
      kindText(doc_.Text()),
  };
  constexpr int kFirstPanel = 3;
  for (int i = 0; i < 4; ++i) {
    const QString v = values[i].trimmed();
    panels_->setWidth(kFirstPanel + i, panels_->textWidth(u'　' + v + u'　'));
  }
  for (int i = 0; i < 4; ++i) panels_->setText(kFirstPanel + i, u' ' + values[i].trimmed());
}

// With no current file nothing is shown.
void TForm1::Mfileinfo1Click() {
  if (const std::optional<FileProperties> properties =
          describeFile(currentFileName(), doc_.Text(), QLocale())) {
    prompts_.showFileProperties(*properties);
  }
}

}  // namespace trelvo2::app
