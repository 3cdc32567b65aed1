#include "app/window/command_items.h"

#include <QAction>
#include <QMetaMethod>

#include "app/platform/sjis_qstring.h"
#include "app/window/main_window.h"
#include "commands/frame/command_table.h"

namespace trelvo2::app {
namespace {

// The tables are fixed at build time: an item without its row, or a slot the window lacks, is
// a fault that every start of the window shows.
const commands::CommandDecl& rowOf(std::string_view name) {
  const commands::CommandDecl* command = commands::findCommandByItem(name);
  if (!command) qFatal("no command row has the item %s", std::string(name).c_str());
  return *command;
}

QMetaMethod slotOf(const TForm1* form, std::string_view handler) {
  const std::string signature = std::string(handler) + "()";
  const int index = form->metaObject()->indexOfSlot(signature.c_str());
  if (index < 0) qFatal("the main window has no slot %s", signature.c_str());
  return form->metaObject()->method(index);
}

// The action belongs to the window: its status text then reaches the window's hint handler
// from the pop-up menu too.
QAction* newAction(TForm1* form, std::string_view name) {
  auto* action = new QAction(form);
  action->setObjectName(fromUtf8(name));
  return action;
}

// After every item the caret is in view: a command may leave it anywhere in the text.
void runRow(TForm1* form, QAction* action, const commands::CommandDecl& command) {
  QObject::connect(action, &QAction::triggered, form, [form, &command] {
    form->runGuarded([&] { form->runCommand(command); });
    form->Document().ScrollCaret();
  });
}

void runSlot(TForm1* form, QAction* action, std::string_view handler) {
  QObject::connect(action, &QAction::triggered, form, [form, slot = slotOf(form, handler)] {
    form->runGuarded([&] { slot.invoke(form); });
    form->Document().ScrollCaret();
  });
}

}  // namespace

QAction* menuItemAction(TForm1* form, const commands::OutlineItem& item) {
  QAction* action = newAction(form, item.name);
  if (item.kind != commands::ItemKind::Row) {
    action->setText(fromUtf8(item.caption));
    action->setStatusTip(fromUtf8(item.hint));
    action->setShortcut(QKeySequence(fromUtf8(item.shortcut)));
    if (item.kind == commands::ItemKind::Window) runSlot(form, action, item.handler);
    return action;
  }
  const commands::CommandDecl& command = rowOf(item.name);
  for (const auto* places : {&command.mainItems, &command.popupItems}) {
    for (const commands::MenuPlace& place : *places) {
      if (place.name != item.name) continue;
      action->setText(fromUtf8(place.caption));
      action->setStatusTip(fromUtf8(place.hint));
      action->setShortcut(QKeySequence(fromUtf8(place.shortcut)));
    }
  }
  runRow(form, action, command);
  return action;
}

QAction* toolItemAction(TForm1* form, const commands::ToolItem& item) {
  QAction* action = newAction(form, item.name);
  if (item.kind != commands::ItemKind::Row) {
    action->setText(fromUtf8(item.tooltip));
    action->setToolTip(fromUtf8(item.tooltip));
    action->setStatusTip(fromUtf8(item.status));
    if (item.kind == commands::ItemKind::Window) runSlot(form, action, item.handler);
    return action;
  }
  const commands::CommandDecl& command = rowOf(item.name);
  action->setText(fromUtf8(command.tool->tooltip));
  action->setToolTip(fromUtf8(command.tool->tooltip));
  action->setStatusTip(fromUtf8(command.tool->status));
  runRow(form, action, command);
  return action;
}

}  // namespace trelvo2::app
