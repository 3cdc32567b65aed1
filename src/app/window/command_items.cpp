#include "app/command_items.h"

#include <QAction>

#include "app/form1.h"
#include "app/sjis_qstring.h"
#include "commands/command_table.h"

namespace trelvo2::app {
namespace {

// The tables are fixed at build time: an item without its row, or a row naming no slot, is a
// fault the first window start shows.
const commands::CommandDecl& rowOf(const TForm1* form, const QString& name) {
  const commands::CommandDecl* command = commands::findCommandByItem(name.toStdString());
  if (!command) qFatal("no command row has the item %s", qPrintable(name));
  const QByteArray slot = QByteArray::fromStdString(std::string(command->handler)) + "()";
  if (form->metaObject()->indexOfSlot(slot.constData()) < 0) {
    qFatal("the main window has no slot %s", slot.constData());
  }
  return *command;
}

QAction* actionRunning(TForm1* form, const QString& name, const commands::CommandDecl& command) {
  auto* action = new QAction(form);
  action->setObjectName(name);
  QObject::connect(
      action, &QAction::triggered, form,
      [form, handler = QByteArray::fromStdString(std::string(command.handler))] {
        form->runGuarded([&] { QMetaObject::invokeMethod(form, handler.constData()); });
      });
  return action;
}

}  // namespace

QAction* commandMenuAction(TForm1* form, const QString& name) {
  const commands::CommandDecl& command = rowOf(form, name);
  QAction* action = actionRunning(form, name, command);
  for (const auto* items : {&command.mainItems, &command.popupItems}) {
    for (const commands::MenuPlace& item : *items) {
      if (fromUtf8(item.name) != name) continue;
      action->setText(fromUtf8(item.caption));
      action->setStatusTip(fromUtf8(item.hint));
      action->setShortcut(QKeySequence(fromUtf8(item.shortcut)));
    }
  }
  return action;
}

QAction* commandToolAction(TForm1* form, const QString& name) {
  const commands::CommandDecl& command = rowOf(form, name);
  QAction* action = actionRunning(form, name, command);
  action->setText(fromUtf8(command.tool->tooltip));
  action->setToolTip(fromUtf8(command.tool->tooltip));
  action->setStatusTip(fromUtf8(command.tool->status));
  return action;
}

}  // namespace trelvo2::app
