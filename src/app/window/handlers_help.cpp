// The help requests, the maker's home page and the about box.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

#include "app/dialogs/about_box.h"
#include "app/dialogs/prompts.h"
#include "app/window/main_window.h"

namespace trelvo2::app {

// With no browser to show it the user is told where the manual is, to open it some other way.
void TForm1::openManualPage(const QString& page) {
  const QString file = QFileInfo(HelpFile).dir().absoluteFilePath(page);
  if (!prompts_.openUrl(QUrl::fromLocalFile(file))) {
    prompts_.errorReport(
        QStringLiteral("マニュアル \"%1\" を開けませんでした。Web ブラウザで開いてください。")
            .arg(file));
  }
}

void TForm1::Mcontents1Click() {
  openManualPage(QFileInfo(HelpFile).fileName());
}

void TForm1::Mkeyword1Click() {
  openManualPage(QStringLiteral("keywords.html"));
}

void TForm1::Muse1Click() {
  openManualPage(QStringLiteral("usinghelp.html"));
}

void TForm1::Mombrel1Click() {
  prompts_.openUrl(QUrl(HomePage));
}

void TForm1::Mversion1Click() {
  TAboutBox box(this);
  box.Version->setText(QStringLiteral("Ver. 4.1"));
  box.exec();
}

}  // namespace trelvo2::app
