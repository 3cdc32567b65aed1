// `ToolBar1`: flat buttons of 27 x 26 pixels with 20 x 20 pictures, 8 pixels of indent and
// separators 8 pixels wide.
#include <QAction>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include "app/command_items.h"
#include "app/form1.h"
#include "app/menu_table.h"
#include "app/tool_icons.h"

namespace trelvo2::app {
namespace {

constexpr int kIndent = 8;
constexpr int kSeparatorWidth = 8;
constexpr QSize kButtonSize(27, 26);
constexpr int kPictureSize = 20;

class ToolSeparator : public QWidget {
 public:
  explicit ToolSeparator(QWidget* parent) : QWidget(parent) {
    setFixedSize(kSeparatorWidth, kButtonSize.height());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int x = width() / 2 - 1;
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(x, 2, x, height() - 3);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x + 1, 2, x + 1, height() - 3);
  }
};

QAction* plainToolAction(TForm1* form, const ToolItem& item) {
  auto* action = new QAction(QString::fromUtf8(item.tooltip), form);
  action->setObjectName(QString::fromUtf8(item.name));
  action->setToolTip(QString::fromUtf8(item.tooltip));
  action->setStatusTip(QString::fromUtf8(item.status));
  if (item.handler) {
    QObject::connect(action, &QAction::triggered, form,
                     [form, handler = item.handler] { form->runHandler(handler); });
  } else if (item.kind == ItemKind::Command) {
    action->setEnabled(false);  // its command is not part of the program yet
  }
  return action;
}

}  // namespace

void TForm1::buildToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(kPictureSize, kPictureSize));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar1->setStyleSheet(QStringLiteral("QToolBar { border: none; padding: 0px; spacing: 0px; }"));
  addToolBar(Qt::TopToolBarArea, ToolBar1);

  auto* indent = new QWidget(ToolBar1);
  indent->setFixedSize(kIndent, kButtonSize.height());
  ToolBar1->addWidget(indent);
  for (const ToolItem& item : toolBarItems()) {
    if (!item.name) {
      ToolBar1->addWidget(new ToolSeparator(ToolBar1));
      continue;
    }
    const QString name = QString::fromUtf8(item.name);
    QAction* action =
        item.kind == ItemKind::Row ? commandToolAction(this, name) : plainToolAction(this, item);
    action->setIcon(toolIcon(name));
    ToolBar1->addAction(action);
    QWidget* button = ToolBar1->widgetForAction(action);
    button->setObjectName(name);
    button->setFixedSize(kButtonSize);
  }
  // Shown pressed while word wrap is on.
  findChild<QAction*>(QStringLiteral("ToolButton1"))->setCheckable(true);
  // The bar is shown or hidden by its menu item only.
  setContextMenuPolicy(Qt::NoContextMenu);
}

}  // namespace trelvo2::app
