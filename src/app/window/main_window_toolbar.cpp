// `ToolBar1`: flat buttons of 27 x 26 pixels with 20 x 20 pictures, 8 pixels of indent and
// separators 8 pixels wide.
#include <QAction>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include "app/platform/sjis_qstring.h"
#include "app/platform/tool_icons.h"
#include "app/window/command_items.h"
#include "app/window/main_window.h"

namespace trelvo2::app {
namespace {

// Builds the fixed tool bar at the top of the window from the tool-bar outline. A fixed-width
// indent widget comes first. Then each outline entry becomes either a drawn separator or a button
// made from its action, whose icon is looked up by the item's name. Every button is given the
// item's name and a fixed 27 x 26 size. After every action exists, the word-wrap button's action
// is made checkable.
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
  // Draws an etched groove: a dark line with a light line one pixel to its right. With the width
  // of 8, x is 8 / 2 - 1 = 3, so the lines fall on columns 3 and 4. They run from y 2 to 23 of the
  // 26-pixel height.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int x = width() / 2 - 1;
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(x, 2, x, height() - 3);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x + 1, 2, x + 1, height() - 3);
  }
};

}  // namespace

void TForm1::buildToolBar() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(kPictureSize, kPictureSize));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // No border, padding or spacing, so the indent, buttons and separators sit edge to edge at
  // exactly the fixed sizes set here.
  ToolBar1->setStyleSheet(QStringLiteral("QToolBar { border: none; padding: 0px; spacing: 0px; }"));
  addToolBar(Qt::TopToolBarArea, ToolBar1);

  auto* indent = new QWidget(ToolBar1);
  indent->setFixedSize(kIndent, kButtonSize.height());
  ToolBar1->addWidget(indent);
  for (const commands::ToolItem& item : commands::toolBarOutline()) {
    if (item.kind == commands::ItemKind::Separator) {
      ToolBar1->addWidget(new ToolSeparator(ToolBar1));
      continue;
    }
    const QString name = fromUtf8(item.name);
    QAction* action = toolItemAction(this, item);
    action->setIcon(toolIcon(name));
    ToolBar1->addAction(action);
    // The bar makes a tool button for each added action. Naming that button and fixing its size
    // can only happen after addAction.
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
