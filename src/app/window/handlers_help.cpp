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

// As for the manual's pages, the user is told where the page is when no browser shows it.
void TForm1::Mombrel1Click() {
  const QUrl url(HomePage);
  if (!prompts_.openUrl(url)) {
    prompts_.errorReport(
        QStringLiteral("ホームページ \"%1\" を開けませんでした。Web ブラウザで開いてください。")
            .arg(url.isLocalFile() ? url.toLocalFile() : HomePage));
  }
}

void TForm1::Mversion1Click() {
  TAboutBox box(this);
  box.Version->setText(QStringLiteral("Ver. " TRELVO2_VERSION));
  box.exec();
}

}  // namespace trelvo2::app
