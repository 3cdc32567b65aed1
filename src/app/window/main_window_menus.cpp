// The main menu and the pop-up menu of `RichEdit1`, built from their tables.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "app/command_items.h"
#include "app/form1.h"
#include "app/menu_table.h"

namespace trelvo2::app {
namespace {

QString text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Adds the items below `root`, each submenu item taking the items of the next level after it.
void addItems(TForm1* form, QWidget* root, std::span<const MenuItem> items) {
  std::vector<QWidget*> containers{root};
  for (const MenuItem& item : items) {
    containers.resize(static_cast<std::size_t>(item.level) + 1);
    QWidget* container = containers.back();
    switch (item.kind) {
      case ItemKind::Separator:
        static_cast<QMenu*>(container)->addSeparator();
        break;
      case ItemKind::Submenu: {
        auto* menu = new QMenu(text(item.caption), container);
        menu->setObjectName(text(item.name));
        menu->menuAction()->setObjectName(text(item.name));
        menu->menuAction()->setStatusTip(text(item.hint));
        QObject::connect(menu, &QMenu::aboutToHide, form, [form] { form->ShowAppHint({}); });
        container->addAction(menu->menuAction());
        containers.push_back(menu);
        break;
      }
      case ItemKind::Row:
        container->addAction(commandMenuAction(form, text(item.name)));
        break;
      case ItemKind::Command:
      case ItemKind::Inert: {
        // The action belongs to the window: its status text then reaches the window's hint
        // handler from the pop-up menu too.
        auto* action = new QAction(text(item.caption), form);
        action->setObjectName(text(item.name));
        action->setShortcut(QKeySequence(text(item.shortcut)));
        action->setStatusTip(text(item.hint));
        if (item.handler) {
          QObject::connect(action, &QAction::triggered, form,
                           [form, handler = item.handler] { form->runHandler(handler); });
        }
        container->addAction(action);
        break;
      }
    }
  }
}

}  // namespace

void TForm1::buildMenus() {
  menuBar()->setObjectName(QStringLiteral("MainMenu1"));
  addItems(this, menuBar(), mainMenuItems());
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  connect(PopupMenu1, &QMenu::aboutToHide, this, [this] { ShowAppHint({}); });
  addItems(this, PopupMenu1, popupMenuItems());

  findChild<QAction*>(QStringLiteral("Mwordwrap"))->setCheckable(true);
  findChild<QAction*>(QStringLiteral("Mtoolbar"))->setCheckable(true);
  findChild<QAction*>(QStringLiteral("Mredo"))
      ->setShortcuts(
          {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(findChild<QMenu*>(QStringLiteral("Medit1")), &QMenu::aboutToShow, this,
          [this] { runHandler(&TForm1::Medit1Click); });
}

}  // namespace trelvo2::app
