// Cells, rows and hits of one line of the editor.
#include <QTest>
#include <string>

#include "view/line_layout.h"

using trelvo2::Pos;
using trelvo2::app::Cells;
using trelvo2::app::LayoutSettings;
using trelvo2::app::LineLayout;
using trelvo2::app::Unit;

namespace {

// Stops every `tab` cells, wrapped at `wrap` cells (0: no wrap).
LayoutSettings settings(Cells tab, Cells wrap) {
  LayoutSettings s;
  // Thirty-two stops at multiples of tab, so with tab 4 the last stop is cell 128; with tab 0
  // every stop is 0, and the rows below show the 6-cell default taking over.
  for (Cells k = 1; k <= 32; ++k) s.tabStops.push_back(k * tab);
  s.defaultTab = 6;
  s.wrap = wrap;
  return s;
}

}  // namespace

class LineLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row names a byte of the line and expects the unit that holds it: its first byte, its row
  // and its column, all counted in cells from the line's start.
  void placesUnits_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("wrap");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("start");  // of the unit holding byte
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::newRow("one-byte") << QByteArray("abc") << 8 << 0 << 2 << 2 << 0 << 2;
    QTest::newRow("after a double-byte") << QByteArray("a\x82\xa0z") << 8 << 0 << 3 << 3 << 0 << 3;
    QTest::newRow("inside a double-byte snaps to its start")
        << QByteArray("a\x82\xa0z") << 8 << 0 << 2 << 1 << 0 << 1;
    QTest::newRow("half-width kana one cell")
        << QByteArray("\xb1\xb2") << 8 << 0 << 1 << 1 << 0 << 1;
    QTest::newRow("control byte one cell") << QByteArray("\x01x") << 8 << 0 << 1 << 1 << 0 << 1;
    QTest::newRow("unassigned pair two cells")
        << QByteArray("\x85\x40x") << 8 << 0 << 2 << 2 << 0 << 2;
    QTest::newRow("lone lead byte one cell") << QByteArray("\x81 x") << 8 << 0 << 1 << 1 << 0 << 1;
    // 'a' takes cell 0 and the TAB runs from cell 1 to the stop at 4, so 'b' is at column 4.
    QTest::newRow("TAB to the next stop") << QByteArray("a\tb") << 4 << 0 << 2 << 2 << 0 << 4;
    QTest::newRow("TAB at a stop to the one after")
        << QByteArray("abcd\tx") << 4 << 0 << 5 << 5 << 0 << 8;
    // The 130 'a's end at cell 129, beyond the last stop at 128, so the TAB at cell 130 goes to
    // the next multiple of 6, which is 132.
    QTest::newRow("TAB past the 32 stops: default spacing")
        << QByteArray(130, 'a') + "\tx" << 4 << 0 << 131 << 131 << 0 << 132;
    QTest::newRow("tab width 0: default stops") << QByteArray("\tx") << 0 << 0 << 1 << 1 << 0 << 6;
    // Byte 9 lies past the two-byte line and is clamped to its end, column 2.
    QTest::newRow("line end") << QByteArray("ab") << 8 << 0 << 9 << 2 << 0 << 2;
    // Wrapped at 4 cells, 'abcd' fills row 0, so 'f' at byte 5 is column 1 of row 1.
    QTest::newRow("wrap: next row") << QByteArray("abcdef") << 8 << 4 << 5 << 5 << 1 << 1;
    QTest::newRow("wrap: double-byte that does not fit starts the row")
        << QByteArray("abc\x82\xa0") << 8 << 4 << 3 << 3 << 1 << 0;
    QTest::newRow("wrap: TAB ends at the row's edge")
        << QByteArray("ab\tc") << 8 << 4 << 3 << 3 << 1 << 0;
    // When the last row is exactly full, the line's end stays at column 4 of that row instead of
    // opening an empty row.
    QTest::newRow("wrap: full last row keeps the end on it")
        << QByteArray("abcd") << 8 << 4 << 4 << 4 << 0 << 4;
  }
  void placesUnits() {
    QFETCH(QByteArray, line);
    QFETCH(int, tab);
    QFETCH(int, wrap);
    QFETCH(int, byte);
    QFETCH(int, start);
    QFETCH(int, row);
    QFETCH(int, col);
    LineLayout layout;
    const Unit u = layout.unitAt(line.toStdString(), settings(tab, wrap), byte);
    QCOMPARE(u.byte, Pos(start));
    QCOMPARE(u.row, Cells(row));
    QCOMPARE(u.col, Cells(col));
  }

  // Each row turns a row and an x in cells into the byte that a click there lands on, with TAB
  // stops every 8 cells.
  void hits_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("wrap");
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("byte");
    // The double-byte unit spans cells 1 to 3; an x before its middle, 2, gives its start, and an
    // x after it gives the byte after it.
    QTest::newRow("left half of a double-byte") << QByteArray("a\x82\xa0z") << 0 << 0 << 1.9 << 1;
    QTest::newRow("right half of a double-byte") << QByteArray("a\x82\xa0z") << 0 << 0 << 2.1 << 3;
    // The TAB spans cells 0 to 8; an x below its middle, 4, hits the TAB's byte, and an x above it
    // hits the byte after.
    QTest::newRow("left half of a TAB") << QByteArray("\tz") << 0 << 0 << 3.0 << 0;
    QTest::newRow("right half of a TAB") << QByteArray("\tz") << 0 << 0 << 5.0 << 1;
    QTest::newRow("past the end") << QByteArray("ab") << 0 << 0 << 50.0 << 2;
    QTest::newRow("left of the margin") << QByteArray("ab") << 0 << 0 << -3.0 << 0;
    // Row 0 holds bytes 0 to 3, so a click past its end lands on byte 4, the first byte of row 1.
    QTest::newRow("wrap: past a row's end") << QByteArray("abcdef") << 4 << 0 << 10.0 << 4;
    QTest::newRow("wrap: second row") << QByteArray("abcdef") << 4 << 1 << 0.2 << 4;
    // A row beyond the last one gives the line's end.
    QTest::newRow("wrap: past the last row") << QByteArray("abcdef") << 4 << 7 << 0.0 << 6;
  }
  void hits() {
    QFETCH(QByteArray, line);
    QFETCH(int, wrap);
    QFETCH(int, row);
    QFETCH(double, x);
    QFETCH(int, byte);
    LineLayout layout;
    QCOMPARE(layout.hit(line.toStdString(), settings(8, wrap), row, x), Pos(byte));
  }

  // A line of megabytes: rows and the visible part are found from marks, and an edit makes
  // the layout after it new.
  void longLine() {
    std::string line(3'000'000, 'x');
    // Each pair written at a multiple of 1000 replaces two bytes with a two-cell unit, so the size
    // stays 3,000,000 and, unwrapped, a byte's column equals its index.
    for (std::size_t i = 1000; i < line.size(); i += 1000) line.replace(i, 2, "\x93\xfa");
    const LayoutSettings wrapped = settings(8, 80);
    LineLayout layout;
    // Each row holds 80 cells, or 79 where a double-byte would straddle the edge.
    const std::optional<Unit> row = layout.rowStart(line, wrapped, 20'000);
    QVERIFY(row.has_value());
    // The row start found from marks must agree with a full placement and with a hit at the row's
    // left edge.
    QCOMPARE(layout.unitAt(line, wrapped, row->byte).row, Cells(20'000));
    QCOMPARE(layout.hit(line, wrapped, 20'000, 0), row->byte);
    // With 79 to 80 cells per row there are fewer than 37,976 rows, so row 40,000 does not exist.
    QVERIFY(!layout.rowStart(line, wrapped, 40'000).has_value());
    const Cells rows = layout.end(line, wrapped).row + 1;
    QVERIFY(rows >= 3'000'000 / 80 && rows < 3'000'000 / 79 + 2);

    const LayoutSettings unwrapped = settings(8, 0);
    std::string seen;
    // The units in cells 2,000,995 up to 2,001,005 are five 'x's, the pair at byte 2,001,000 and
    // three more 'x's: ten cells in all.
    layout.forEachInRow(line, unwrapped, 0, 2'000'995, 2'001'005,
                        [&](const Unit& u) { seen += line.substr(u.byte, u.length); });
    QCOMPARE(seen, "xxxxx\x93\xfaxxx");

    line[500] = '\t';  // 'x' at cell 500 becomes a TAB to 504
    // Marks from byte 500 on are dropped, so the columns asked for below are rebuilt with the TAB
    // in place.
    layout.forgetFrom(500);
    // Cell 500 is past the 32 stops, which end at 256, so the TAB reaches 504, the next multiple
    // of 6; this widens the line by 3 cells, and every later column moves by 3.
    QCOMPARE(layout.end(line, unwrapped).col, Cells(line.size()) + 3);
    QCOMPARE(layout.unitAt(line, unwrapped, 2'000'000).col, Cells(2'000'003));
  }
};

QTEST_MAIN(LineLayoutTest)
#include "line_layout_test.moc"
