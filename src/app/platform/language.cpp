#include "app/platform/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/platform/missing_qt_texts.h"

namespace trelvo2::app {

void installLanguage(QCoreApplication& app) {
  std::setlocale(LC_ALL, "");
  // Installed first, so Qt's catalogue, searched before it, wins once it has these texts too.
  QCoreApplication::installTranslator(new MissingQtTexts(&app));
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;  // no translations installed: Qt's own English texts stay
  }
}

}  // namespace trelvo2::app
