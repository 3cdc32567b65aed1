/*
 * Rebuilds the menu from the recent-file list each time the menu is about to show, and once at
 * construction. An empty list shows a single disabled placeholder entry. Choosing an entry passes
 * that file's stored bytes to the open callback.
 */
#include "app/window/recent_files_menu.h"

#include <QAction>
#include <QMenu>

#include "app/platform/local_path.h"

namespace trelvo2::app {

RecentFilesMenu::RecentFilesMenu(QMenu* menu, std::function<void(const std::string&)> open)
    : QObject(menu), menu_(menu), open_(std::move(open)) {
  connect(menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::fill);
  fill();
}

// Numbered 1 to 9, then 0, each number its access key; "&" in a name is no access key.
void RecentFilesMenu::fill() {
  menu_->clear();
  if (files_.names().empty()) {
    menu_->addAction(QStringLiteral("（なし）"))->setEnabled(false);
    return;
  }
  int number = 1;
  for (const std::string& name : files_.names()) {
    const QString shown = fromLocalPath(name);
    QString caption = shown;
    caption.replace(u'&', QStringLiteral("&&"));
    QAction* item = menu_->addAction(QStringLiteral("&%1 %2").arg(number % 10).arg(caption));
    item->setStatusTip(shown);
    // The name is captured by value, so each entry still opens its own file after the menu is
    // rebuilt.
    connect(item, &QAction::triggered, this, [this, name] { open_(name); });
    ++number;
  }
}

}  // namespace trelvo2::app
