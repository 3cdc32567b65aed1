// The main menu and the pop-up menu of `RichEdit1`, built from their tables.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "app/platform/sjis_qstring.h"
#include "app/window/command_items.h"
#include "app/window/main_window.h"
#include "app/window/recent_files_menu.h"

namespace trelvo2::app {
namespace {

// The highlighted item's hint goes to the hint panel from the menu itself: Qt sends an item's
// status tip to the window that opened the menu, and a submenu of the pop-up menu has none.
void showHints(TForm1* form, QMenu* menu) {
  QObject::connect(menu, &QMenu::hovered, form,
                   [form](const QAction* action) { form->ShowAppHint(action->statusTip()); });
  QObject::connect(menu, &QMenu::aboutToHide, form, [form] { form->ShowAppHint({}); });
}

// Adds the items below `root`, each submenu item taking the items of the next level after it.
void addItems(TForm1* form, QWidget* root, std::span<const commands::OutlineItem> items) {
  using commands::ItemKind;
  std::vector<QWidget*> containers{root};
  for (const commands::OutlineItem& item : items) {
    containers.resize(static_cast<std::size_t>(item.level) + 1);
    QWidget* container = containers.back();
    switch (item.kind) {
      case ItemKind::Separator:
        static_cast<QMenu*>(container)->addSeparator();
        break;
      case ItemKind::Submenu: {
        auto* menu = new QMenu(fromUtf8(item.caption), container);
        menu->setObjectName(fromUtf8(item.name));
        menu->menuAction()->setObjectName(fromUtf8(item.name));
        menu->menuAction()->setStatusTip(fromUtf8(item.hint));
        showHints(form, menu);
        container->addAction(menu->menuAction());
        containers.push_back(menu);
        break;
      }
      case ItemKind::Row:
      case ItemKind::Window:
      case ItemKind::Inert:
        container->addAction(menuItemAction(form, item));
        break;
    }
  }
}

}  // namespace

void TForm1::buildMenus() {
  menuBar()->setObjectName(QStringLiteral("MainMenu1"));
  addItems(this, menuBar(), commands::mainMenuOutline());
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  showHints(this, PopupMenu1);
  addItems(this, PopupMenu1, commands::popupMenuOutline());

  findChild<QAction*>(QStringLiteral("Mwordwrap"))->setCheckable(true);
  findChild<QAction*>(QStringLiteral("Mtoolbar"))->setCheckable(true);
  buildViewOptionItems();
  findChild<QAction*>(QStringLiteral("Mredo"))
      ->setShortcuts(
          {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(findChild<QMenu*>(QStringLiteral("Medit1")), &QMenu::aboutToShow, this,
          [this] { runHandler(&TForm1::Medit1Click); });
  recentFiles_ = new RecentFilesMenu(
      findChild<QMenu*>(QStringLiteral("Mrecent")),
      [this](const std::string& path) { runGuarded([&] { openRecent(path); }); });
  // Their keys work with the menu closed, where the items test for themselves.
  connect(findChild<QMenu*>(QStringLiteral("Medit1")), &QMenu::aboutToHide, this, [this] {
    findChild<QAction*>(QStringLiteral("McommandUndo"))->setEnabled(true);
    findChild<QAction*>(QStringLiteral("McommandRedo"))->setEnabled(true);
  });
}

}  // namespace trelvo2::app
