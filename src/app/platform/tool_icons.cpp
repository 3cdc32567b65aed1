/*
 * Draws the tool-bar pictures and the program icon in code rather than loading image files. A
 * function-local static table maps each button name to a painting routine that works in a fixed 20
 * x 20 unit square. Each routine is built from a few shared helpers: a sheet, its text lines, red
 * crosses and strikes, a magnifier, a disk and a folder. draw() paints one routine onto a
 * transparent pixmap, scaled to the size asked for. toolIcon looks a name up in the table, and the
 * program icon reuses the ToolButton13 picture at three sizes.
 */
#include "app/platform/tool_icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace trelvo2::app {
namespace {

// Every coordinate in the painters below lies in this 20-unit square; draw() scales it to the
// pixmap, so a size of 48 gives a factor of 2.4.
constexpr int kSize = 20;
const QColor kInk(60, 60, 60);
const QColor kText(110, 130, 160);
const QColor kMark(205, 30, 30);
const QColor kBlue(40, 90, 190);
const QColor kPaper(255, 255, 255);

using Painter = std::function<void(QPainter&)>;

// Round caps and joins keep short strokes and corners soft once antialiased, whatever the scale.
QPen pen(const QColor& c, qreal w = 1.0) {
  QPen p(c, w);
  p.setCapStyle(Qt::RoundCap);
  p.setJoinStyle(Qt::RoundJoin);
  return p;
}

// A sheet with a folded corner inside the rectangle r.
void sheet(QPainter& p, QRectF r) {
  QPainterPath path;
  // The top-right corner is cut 4 units each way for the fold, and the two lines drawn after the
  // path outline the fold's inner edges.
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 4, r.top());
  path.lineTo(r.right(), r.top() + 4);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(pen(kInk));
  p.setBrush(kPaper);
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
  p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

// Text lines on the standard sheet; `skip` leaves one line out.
void textLines(QPainter& p, int skip = -1, int count = 5) {
  p.setPen(pen(kText, 1.2));
  for (int i = 0; i < count; ++i) {
    if (i == skip) continue;
    // Lines fall at y = 5.5, 8.1, 10.7, 13.3 and 15.9; odd lines end at 11.5 and even ones at
    // 13.0, so the right edge looks ragged. The strikes below use these same y values to cross out
    // single lines.
    const qreal y = 5.5 + i * 2.6;
    p.drawLine(QPointF(5.5, y), QPointF(i % 2 ? 11.5 : 13.0, y));
  }
}

// The standard sheet spans x 3.5 to 15.5 and y 1.5 to 18.5, which leaves room at the right and
// bottom for marks drawn over it.
void page(QPainter& p, int skip = -1) {
  sheet(p, QRectF(3.5, 1.5, 12, 17));
  textLines(p, skip);
}

// The two diagonals of a square with half-side r, centred on c.
void cross(QPainter& p, QPointF c, qreal r = 3.0) {
  p.setPen(pen(kMark, 2.0));
  p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
  p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

// With the default ends, the strike spans the full width of the standard sheet, from 4.5 to 15.5.
void strike(QPainter& p, qreal y, qreal x0 = 4.5, qreal x1 = 15.5) {
  p.setPen(pen(kMark, 2.0));
  p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

// A lens of radius r, with a handle along the diagonal from 0.7r to 1.8r; with r = 5 at (8, 8) the
// handle runs from (11.5, 11.5) to (17, 17).
void magnifier(QPainter& p, QPointF c, qreal r) {
  p.setPen(pen(kInk, 1.6));
  p.setBrush(QColor(210, 230, 250));
  p.drawEllipse(c, r, r);
  p.setPen(pen(kInk, 2.4));
  p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.8, r * 1.8));
}

void disk(QPainter& p) {
  p.setPen(pen(kInk));
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
  p.setBrush(kPaper);
  p.drawRect(QRectF(5.5, 2.5, 9, 6));
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(6.5, 11.5, 7, 6));
}

// A back panel with a tab along its top edge, then a lighter front drawn as a slanted
// quadrilateral over its lower part.
void folder(QPainter& p) {
  p.setPen(pen(QColor(140, 100, 20)));
  p.setBrush(QColor(240, 200, 90));
  QPainterPath back;
  back.moveTo(1.5, 4.5);
  back.lineTo(7.5, 4.5);
  back.lineTo(9.0, 6.5);
  back.lineTo(16.5, 6.5);
  back.lineTo(16.5, 16.5);
  back.lineTo(1.5, 16.5);
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(QColor(250, 225, 130));
  QPolygonF front({{1.5, 16.5}, {4.5, 9.5}, {19.0, 9.5}, {16.5, 16.5}});
  p.drawPolygon(front);
}

// The table is built on the first call and shared by every later one. Its keys are the button
// names that toolIcon receives.
const QHash<QString, Painter>& painters() {
  static const QHash<QString, Painter> table = {
      {"ToolButton2", [](QPainter& p) { folder(p); }},
      {"ToolButton3", [](QPainter& p) { disk(p); }},
      {"ToolButton20",
       [](QPainter& p) {
         // The disk is drawn first, then an orange diagonal stroke with a short dark tip across
         // its lower right.
         disk(p);
         p.setPen(pen(QColor(230, 160, 30), 2.6));
         p.drawLine(QPointF(11, 17), QPointF(18, 10));
         p.setPen(pen(kInk, 1.0));
         p.drawLine(QPointF(10, 18), QPointF(11.5, 16.5));
       }},
      {"ToolButton5",
       [](QPainter& p) {
         p.setPen(pen(kInk, 1.6));
         p.drawLine(QPointF(6, 2), QPointF(12.5, 12));
         p.drawLine(QPointF(14, 2), QPointF(7.5, 12));
         p.setBrush(Qt::NoBrush);
         p.setPen(pen(kMark, 1.6));
         p.drawEllipse(QPointF(6, 15), 2.6, 2.6);
         p.drawEllipse(QPointF(14, 15), 2.6, 2.6);
       }},
      {"ToolButton6",
       [](QPainter& p) {
         sheet(p, QRectF(1.5, 1.5, 10, 12));
         sheet(p, QRectF(7.5, 6.5, 10, 12));
         p.setPen(pen(kText, 1.2));
         for (qreal y : {10.5, 13.0, 15.5}) p.drawLine(QPointF(9.5, y), QPointF(15, y));
       }},
      {"ToolButton7",
       [](QPainter& p) {
         p.setPen(pen(QColor(110, 70, 20)));
         p.setBrush(QColor(190, 140, 70));
         p.drawRoundedRect(QRectF(2.5, 3.5, 12, 15), 1.5, 1.5);
         p.setBrush(QColor(200, 200, 200));
         p.drawRect(QRectF(5.5, 2.0, 6, 3));
         sheet(p, QRectF(8.5, 7.5, 9, 11));
       }},
      {"ToolButton4", [](QPainter& p) { magnifier(p, QPointF(8, 8), 5); }},
      {"ToolButton11",
       [](QPainter& p) {
         magnifier(p, QPointF(7, 7), 4.5);
         p.setPen(pen(kBlue, 1.6));
         p.drawLine(QPointF(10, 17), QPointF(18, 17));
         p.drawLine(QPointF(15.5, 14.5), QPointF(18, 17));
       }},
      {"ToolButton8",
       [](QPainter& p) {
         page(p);
         p.fillRect(QRectF(5, 9.5, 8.5, 4), QColor(80, 130, 220, 150));
         cross(p, QPointF(15, 15));
       }},
      {"ToolButton9",
       [](QPainter& p) {
         page(p);
         for (qreal y : {5.5, 10.7, 15.9}) strike(p, y, 6.5, 11.5);
       }},
      {"ToolButton10",
       [](QPainter& p) {
         page(p);
         // A translucent red vertical band runs down the middle of the page.
         p.fillRect(QRectF(7.5, 3, 3, 15), QColor(205, 30, 30, 170));
       }},
      {"ToolButton12",
       [](QPainter& p) {
         page(p);
         strike(p, 10.7);
       }},
      {"ToolButton13",
       [](QPainter& p) {
         page(p, 2);  // the empty line taken out of the sheet
         strike(p, 10.6, 11.5, 18.5);
       }},
      {"ToolButton14",
       [](QPainter& p) {
         page(p);
         p.setPen(pen(kMark, 1.8));
         p.drawLine(QPointF(13, 12.5), QPointF(18.5, 12.5));
         p.drawLine(QPointF(13, 15.5), QPointF(18.5, 15.5));
       }},
      {"ToolButton15",
       [](QPainter& p) {
         page(p);
         strike(p, 8.1);
         magnifier(p, QPointF(12.5, 13.5), 3);
       }},
      {"ToolButton18",
       [](QPainter& p) {
         page(p);
         strike(p, 8.1);
         p.setPen(pen(kBlue, 1.0));
         QFont f = p.font();
         // The pixel size is given in the 20-unit space, so the text grows with the icon like
         // every other stroke.
         f.setPixelSize(8);
         f.setBold(true);
         p.setFont(f);
         p.drawText(QRectF(8, 10, 12, 10), Qt::AlignCenter, QStringLiteral(".*"));
       }},
      {"ToolButton1",
       [](QPainter& p) {
         p.setPen(pen(kText, 1.4));
         p.drawLine(QPointF(2.5, 4.5), QPointF(16.5, 4.5));
         p.drawLine(QPointF(2.5, 15.5), QPointF(8.5, 15.5));
         p.setPen(pen(kBlue, 1.6));
         QPainterPath arrow;
         arrow.moveTo(2.5, 9.5);
         arrow.lineTo(14.5, 9.5);
         // The arc's rectangle is centred on (15.5, 12.5) with radius 3. It starts at the top (90
         // degrees) and sweeps -180 degrees clockwise to the bottom point (15.5, 15.5), and the
         // next line returns left from there.
         arrow.arcTo(QRectF(12.5, 9.5, 6, 6), 90, -180);
         arrow.lineTo(11.5, 15.5);
         p.setBrush(Qt::NoBrush);
         p.drawPath(arrow);
         // The two short strokes form the arrowhead at the arrow's end, (11.5, 15.5).
         p.drawLine(QPointF(11.5, 15.5), QPointF(13.5, 13.5));
         p.drawLine(QPointF(11.5, 15.5), QPointF(13.5, 17.5));
       }},
      {"ToolButton23",
       [](QPainter& p) {
         p.setPen(pen(kInk));
         p.setBrush(QColor(170, 120, 70));
         p.drawRect(QRectF(3.5, 2.5, 9, 15));
         p.setBrush(kInk);
         p.drawEllipse(QPointF(10.5, 10.5), 0.8, 0.8);
         p.setPen(pen(kMark, 1.8));
         p.drawLine(QPointF(12, 10), QPointF(18.5, 10));
         p.drawLine(QPointF(16, 7.5), QPointF(18.5, 10));
         p.drawLine(QPointF(16, 12.5), QPointF(18.5, 10));
       }},
  };
  return table;
}

QPixmap draw(const Painter& paint, int size) {
  QPixmap pixmap(size, size);
  // The pixmap starts transparent, so anything no routine paints shows the background behind the
  // icon.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The painter is scaled so the routines keep their 20-unit coordinates at any size; size 16
  // gives 0.8.
  p.scale(static_cast<qreal>(size) / kSize, static_cast<qreal>(size) / kSize);
  paint(p);
  return pixmap;
}

}  // namespace

QIcon toolIcon(const QString& buttonName) {
  const auto it = painters().find(buttonName);
  // A name that is not in the table gives a null QIcon.
  return it == painters().end() ? QIcon() : QIcon(draw(*it, kSize));
}

// A sheet whose blanks are swept away: the picture of the empty-line command, enlarged.
QPixmap programIconPixmap(int size) {
  return draw(painters().value("ToolButton13"), size);
}

QIcon programIcon() {
  QIcon icon;
  // Three pixmaps let the platform pick the nearest size for each place the icon appears.
  for (int size : {16, 32, 48}) icon.addPixmap(programIconPixmap(size));
  return icon;
}

}  // namespace trelvo2::app
