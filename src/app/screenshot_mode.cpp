/*
 * Drives the window for a screenshot when environment variables ask for one. scheduleScreenshot
 * reads the variables and arms a timer. After it fires, it opens the requested menu or pop-up,
 * arms a second, longer timer that grabs the screen and quits, and triggers the named action last.
 * Menu paths are indices into the menu bar and its first-level menus.
 */
#include "app/screenshot_mode.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "app/editor_view.h"
#include "app/form1.h"

namespace trelvo2::app {
namespace {

// Time in milliseconds for the window and menus to appear before the next step.
constexpr int kSettleMs = 600;

void openMenu(TForm1& form, const QString& path) {
  const QStringList steps = path.split(QLatin1Char('.'));
  const QList<QAction*> top = form.menuBar()->actions();
  // A step that is not a number converts to 0, so it selects the first menu.
  const int first = steps.value(0).toInt();
  if (first < 0 || first >= top.size()) return;
  form.menuBar()->setActiveAction(top[first]);
  if (steps.size() < 2) return;
  QMenu* menu = top[first]->menu();
  const int second = steps[1].toInt();
  if (!menu || second < 0 || second >= menu->actions().size()) return;
  // The submenu item is activated after half the settle time, once the top menu has had time to
  // open.
  QTimer::singleShot(kSettleMs / 2, menu, [menu, second] {
    QAction* item = menu->actions()[second];
    menu->setActiveAction(item);
    if (item->menu()) item->menu()->popup(menu->actionGeometry(item).topRight() + menu->pos());
  });
}

}  // namespace

bool scheduleScreenshot(TForm1& form) {
  const QString file = qEnvironmentVariable("TRELVO2_SCREENSHOT");
  if (file.isEmpty()) return false;
  const QString menu = qEnvironmentVariable("TRELVO2_SCREENSHOT_MENU");
  const bool popup = qEnvironmentVariable("TRELVO2_SCREENSHOT_POPUP") == QLatin1String("1");
  const QString action = qEnvironmentVariable("TRELVO2_SCREENSHOT_ACTION");
  // The first timer runs only after the event loop has started, so the window is already shown.
  QTimer::singleShot(kSettleMs, &form, [&form, file, menu, popup, action] {
    if (!menu.isEmpty()) openMenu(form, menu);
    if (popup) {
      // The pop-up opens at a fixed point inside the editor's viewport.
      form.PopupMenu1->popup(form.RichEdit1->viewport()->mapToGlobal(QPoint(160, 60)));
    }
    // The picture is due before the command runs: a dialog it opens waits for the user.
    QTimer::singleShot(kSettleMs * 2, &form, [file] {
      // Window id 0 grabs the whole primary screen, so pop-ups and dialogs are in the picture.
      QApplication::primaryScreen()->grabWindow(0).save(file, "PNG");
      QApplication::exit(0);
    });
    // The action is looked up by object name; an unknown or empty name triggers nothing.
    if (auto* item = form.findChild<QAction*>(action); item && !action.isEmpty()) {
      QTimer::singleShot(0, item, &QAction::trigger);
    }
  });
  return true;
}

}  // namespace trelvo2::app
