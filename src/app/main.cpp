// Trelvo2: the editor for Shift_JIS text.
#include <QApplication>
#include <QStringList>

#include "app/dialogs/prompts.h"
#include "app/platform/language.h"
#include "app/platform/texts.h"
#include "app/window/main_window.h"
#include "core/temp_file_guard.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // This is set up right after the application object, before any window exists.
  trelvo2::removeTempFileOnSignals();
  QApplication::setApplicationName(trelvo2::app::appTitle());
  QGuiApplication::setDesktopFileName(trelvo2::app::desktopEntryName());
  trelvo2::app::installLanguage(app);

  trelvo2::app::QtPrompts prompts;
  trelvo2::app::TForm1 form(prompts);
  prompts.setParent(&form);
  // The arguments after the program's own name are opened before the window is first shown.
  form.openCommandLine(QApplication::arguments().mid(1));

  form.show();
  return QApplication::exec();
}
