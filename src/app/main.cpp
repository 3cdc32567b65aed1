// Trelvo2: the editor for Shift_JIS text.
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <exception>

#include "app/form1.h"
#include "app/prompts.h"
#include "app/screenshot_mode.h"
#include "app/texts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(trelvo2::app::appTitle());

  trelvo2::app::QtPrompts prompts;
  trelvo2::app::TForm1 form(prompts);
  prompts.setParent(&form);

  // A file named on the command line is shown as it is read.
  const QStringList args = QApplication::arguments().mid(1);
  if (!args.isEmpty()) {
    try {
      form.Document().Lines().LoadFromFile(
          QFile::encodeName(args.join(QLatin1Char(' '))).toStdString());
      form.Document().SetModified(false);
    } catch (const std::exception& e) {
      form.reportError(QString::fromUtf8(e.what()));
    }
    form.UpdateCaretPanels();
  }

  form.show();
  trelvo2::app::scheduleScreenshot(form);
  return QApplication::exec();
}
