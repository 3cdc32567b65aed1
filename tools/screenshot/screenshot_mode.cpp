/*
 * Puts the window into a requested state on timers, then pictures it: after kSettleMs it opens the
 * menus and arms a grab for twice that delay later, and only then triggers the named action.
 */
#include "screenshot_mode.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "app/window/main_window.h"
#include "view/editor_view.h"

namespace trelvo2::app {
namespace {

constexpr int kSettleMs = 600;

void openMenu(TForm1& form, const QString& path) {
  const QStringList steps = path.split(QLatin1Char('.'));
  const QList<QAction*> top = form.menuBar()->actions();
  // A step that is not a number reads as 0, and an index out of range opens nothing.
  const int first = steps.value(0).toInt();
  if (first < 0 || first >= top.size()) return;
  form.menuBar()->setActiveAction(top[first]);
  if (steps.size() < 2) return;
  QMenu* menu = top[first]->menu();
  const int second = steps[1].toInt();
  if (!menu || second < 0 || second >= menu->actions().size()) return;
  QTimer::singleShot(kSettleMs / 2, menu, [menu, second] {
    QAction* item = menu->actions()[second];
    menu->setActiveAction(item);
    // Adding the menu's position turns the item's corner into screen coordinates for the submenu.
    if (item->menu()) item->menu()->popup(menu->actionGeometry(item).topRight() + menu->pos());
  });
}

}  // namespace

void scheduleScreenshot(TForm1& form, const ScreenshotRequest& request) {
  QTimer::singleShot(kSettleMs, &form, [&form, request] {
    if (!request.menu.isEmpty()) openMenu(form, request.menu);
    if (request.popup) {
      form.PopupMenu1->popup(form.RichEdit1->viewport()->mapToGlobal(QPoint(160, 60)));
    }
    // The picture is due before the command runs: a dialog it opens waits for the user.
    QTimer::singleShot(kSettleMs * 2, &form, [file = request.file] {
      // Grabs the whole primary screen; a failed save ends with exit code 1.
      const bool saved = QApplication::primaryScreen()->grabWindow(0).save(file, "PNG");
      QApplication::exit(saved ? 0 : 1);
    });
    if (request.action.isEmpty()) return;
    if (auto* item = form.findChild<QAction*>(request.action)) {
      // Deferred, so a modal dialog's own loop still fires the grab timer armed above.
      QTimer::singleShot(0, item, &QAction::trigger);
    }
  });
}

}  // namespace trelvo2::app
