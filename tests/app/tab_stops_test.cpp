// The arithmetic of the editor's tab stops: the average "M", points, and the stops in twips.
#include <QTest>

#include "app/platform/tab_stops.h"

using namespace trelvo2::app;

class TabStopsTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows fit runWidth × 10000 / 512: 3584 gives 70000, 16 gives 312.5, which rounds to the
  // even 312, and 48 gives 937.5, which rounds to 938.
  void averageAdvanceRoundsHalfToEven_data() {
    QTest::addColumn<qint64>("runWidth");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("7 pixels") << qint64(7 * 512) << qint64(70000);
    QTest::newRow("312.5 goes down to even") << qint64(16) << qint64(312);
    QTest::newRow("937.5 goes up to even") << qint64(48) << qint64(938);
    QTest::newRow("nothing measured") << qint64(0) << qint64(0);
  }
  void averageAdvanceRoundsHalfToEven() {
    QFETCH(qint64, runWidth);
    QFETCH(qint64, expected);
    QCOMPARE(averageAdvance(runWidth), expected);
  }

  // The rows fit advance × 72 / dpi: 70000 at 96 gives 52500. At 144, 1 gives 0.5 and goes to 0,
  // and 3 gives 1.5 and goes to 2. A dpi of 0 gives 0.
  void pointsRoundHalfToEven_data() {
    QTest::addColumn<qint64>("advance");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("7 pixels at 96") << qint64(70000) << 96 << qint64(52500);
    QTest::newRow("0.5 goes to 0") << qint64(1) << 144 << qint64(0);
    QTest::newRow("1.5 goes to 2") << qint64(3) << 144 << qint64(2);
    QTest::newRow("no screen resolution") << qint64(70000) << 0 << qint64(0);
  }
  void pointsRoundHalfToEven() {
    QFETCH(qint64, advance);
    QFETCH(int, dpi);
    QFETCH(qint64, expected);
    QCOMPARE(advancePoints(advance, dpi), expected);
  }

  // With count 4 and 52500, the first stop is 420 twips and the second 840. With count 1 and 250
  // the first stop is half a twip and goes up to 1, unlike the half-to-even rounding above. Counts
  // of 0 or below put every stop at 0, and a huge count is capped at the largest int.
  void stops_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("points");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("last");
    QTest::newRow("width 4, M of 7 pixels at 96") << 4 << qint64(52500) << 420 << 840 << 13440;
    QTest::newRow("width 0: every stop at 0") << 0 << qint64(52500) << 0 << 0 << 0;
    QTest::newRow("a half goes up") << 1 << qint64(250) << 1 << 1 << 16;
    QTest::newRow("negative width: at the margin") << -3 << qint64(52500) << 0 << 0 << 0;
    QTest::newRow("beyond 32 bits: the largest")
        << 2147483647 << qint64(52500) << 2147483647 << 2147483647 << 2147483647;
  }
  void stops() {
    QFETCH(int, count);
    QFETCH(qint64, points);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, last);
    const auto result = tabStopTwips(count, points);
    QCOMPARE(result[0], first);
    QCOMPARE(result[1], second);
    QCOMPARE(result[kTabStopCount - 1], last);
  }
};

QTEST_APPLESS_MAIN(TabStopsTest)
#include "tab_stops_test.moc"
