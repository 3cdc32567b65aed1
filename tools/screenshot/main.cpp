// trelvo2-screenshot: the editor's window as the program starts it, written to a PNG once it has
// settled, for checking the look without a display. A developer tool, kept out of the program.
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>

#include "app/dialogs/prompts.h"
#include "app/platform/language.h"
#include "app/platform/texts.h"
#include "app/window/main_window.h"
#include "screenshot_mode.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(trelvo2::app::appTitle());
  trelvo2::app::installLanguage(app);

  // The options choose what is open in the picture: --menu, --popup and --action. OUT.png is
  // required and FILE is optional.
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption menu({"m", "menu"}, "Open the menu at this position (\"3\", \"3.4\").",
                                "MENU");
  const QCommandLineOption popup({"p", "popup"}, "Open the editor's pop-up menu.");
  const QCommandLineOption action({"a", "action"}, "Run the menu item or button of this name.",
                                  "ACTION");
  parser.addOptions({menu, popup, action});
  parser.addPositionalArgument("OUT.png", "The picture to write.");
  parser.addPositionalArgument("FILE", "The file to open.", "[FILE]");
  parser.process(app);
  const QStringList args = parser.positionalArguments();
  // Without OUT.png the help is shown and the tool exits with status 2.
  if (args.isEmpty()) parser.showHelp(2);

  trelvo2::app::QtPrompts prompts;
  trelvo2::app::TForm1 form(prompts);
  prompts.setParent(&form);
  const QString actionName = parser.value(action);
  // An unknown action name is refused before any file is opened, also with status 2.
  if (!actionName.isEmpty() && !form.findChild<QAction*>(actionName)) {
    qCritical("No menu item or button is named %s.", qPrintable(actionName));
    return 2;
  }
  // The first positional argument is the picture; any rest is opened as on the editor's command
  // line.
  form.openCommandLine(args.mid(1));

  form.show();
  // The picture is taken by the scheduled step once the shown window has settled, while the event
  // loop below runs.
  trelvo2::app::scheduleScreenshot(form,
                                   {args[0], parser.value(menu), parser.isSet(popup), actionName});
  return QApplication::exec();
}
