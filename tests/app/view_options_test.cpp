// What the editor shows besides the text, driven through the window: the Settings menu's marks,
// line numbers and caret line, kept in the settings file; the find text's occurrences shaded
// until Esc; the caret in view after a command; a triple click; the fonts offered.
#include <QFontDialog>
#include <QListView>
#include <QMenuBar>
#include <QStringListModel>

#include "app/dialogs/font_colour_dialog.h"
#include "app/platform/sjis_qstring.h"
#include "core/cp932.h"
#include "form_fixture.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace trelvo2 {
char* toString(const Range& r) {
  return QTest::toString(QStringLiteral("[%1, %2)").arg(r.start).arg(r.end()));
}
}  // namespace trelvo2

namespace {

const QStringList kOptionItems{"Mlinenumber", "Mcaretline",  "Mshowwide",
                               "Mshowtab",    "Mshowreturn", "Mshoweof"};

QByteArray sjis(const char* utf8) {
  return QByteArray::fromStdString(cp932::fromUtf8(utf8));
}

// The pixels where two pictures of the same size differ, as their bounding rectangle.
QRect difference(const QImage& a, const QImage& b) {
  QRect out;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) out |= QRect(x, y, 1, 1);
    }
  }
  return out;
}

// The darkest grey among the pixels of a rectangle: ink, or the background when it has none.
int darkest(const QImage& image, const QRect& r) {
  int min = 255;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) min = std::min(min, qGray(image.pixel(x, y)));
  }
  return min;
}

}  // namespace

class ViewOptionsTest : public QObject {
  Q_OBJECT

  FormFixture f;

  EditorView* view() { return f.form->RichEdit1; }
  // The editor's picture with the caret hidden, so that its blinking changes nothing.
  QImage picture() {
    view()->clearFocus();
    return view()->viewport()->grab().toImage();
  }
  // The rectangle of `cells` character cells from where the caret at p stands.
  QRect cellsAt(Pos p, int cells) {
    const Range kept = f.doc().Selection();
    f.doc().SetSelection(p, 0);
    const QRect at = view()->caretRect();
    f.doc().SetSelection(kept.start, kept.length);
    return QRect(at.left(), at.top(), cells * cellWidth(), at.height());
  }
  int cellWidth() {
    return qRound(QFontMetricsF(view()->font()).horizontalAdvance(QLatin1Char('M')));
  }
  void setOption(const QString& item, bool on) {
    QAction* a = f.action(item.toUtf8().constData());
    if (a->isChecked() != on) a->trigger();
  }
  // Sends a press and a release at `at` at time `ms`, and with `twice` the double click that
  // the platform makes of a second press.
  void click(const QPoint& at, quint64 ms, bool twice = false) {
    QWidget* target = view()->viewport();
    const QPointF global = target->mapToGlobal(QPointF(at));
    const auto send = [&](QEvent::Type type) {
      QMouseEvent e(type, QPointF(at), global, Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                    Qt::NoModifier);
      e.setTimestamp(ms);
      QCoreApplication::sendEvent(target, &e);
    };
    send(twice ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
  }

 private slots:
  void init() { f.create(); }
  void cleanup() { f.destroy(); }

  void settingsMenuEndsWithTheNewItemsAllOff() {
    QStringList captions;
    for (QAction* a : f.form->findChild<QMenu*>(QStringLiteral("Moption1"))->actions()) {
      captions << a->text();
    }
    QCOMPARE(captions.mid(captions.size() - 3),
             QStringList({"行番号を表示(&L)", "カーソル行を強調(&H)", "表示記号(&Y)"}));
    captions.clear();
    for (QAction* a : f.form->findChild<QMenu*>(QStringLiteral("Mshowmarks"))->actions()) {
      captions << a->text();
    }
    QCOMPARE(captions, QStringList({"全角空白(&Z)", "TAB(&T)", "改行(&R)", "[EOF](&E)"}));
    for (const QString& item : kOptionItems) {
      QAction* a = f.action(item.toUtf8().constData());
      QVERIFY2(a->isCheckable() && !a->isChecked(), qPrintable(item));
    }
    QCOMPARE(view()->options(), ViewOptions());
  }

  void checkedItemsAreKeptForTheNextRun() {
    setOption(QStringLiteral("Mlinenumber"), true);
    setOption(QStringLiteral("Mshowtab"), true);
    setOption(QStringLiteral("Mshoweof"), true);
    ViewOptions expected;
    expected.lineNumbers = expected.tab = expected.textEnd = true;
    QCOMPARE(view()->options(), expected);
    f.trigger("Mexit1");
    f.reopen();
    QCOMPARE(view()->options(), expected);
    QVERIFY(f.action("Mshowtab")->isChecked());
    QVERIFY(!f.action("Mshowwide")->isChecked());
    QFile file(f.settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ini = file.readAll();
    QVERIFY2(ini.contains("Mlinenumber=1") && ini.contains("Mshowwide=0"), ini.constData());
  }

  // Each mark is drawn in its cells and nowhere else.
  void eachMarkStandsInItsCells_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("at");     // where the mark's cells start
    QTest::addColumn<int>("cells");  // how many
    // a, the full-width blank, b, TAB, c, break; d and the text's end.
    QTest::newRow("full-width blank") << "Mshowwide" << 1 << 2;
    QTest::newRow("TAB") << "Mshowtab" << 4 << 1;
    QTest::newRow("line end") << "Mshowreturn" << 6 << 1;
    QTest::newRow("text end") << "Mshoweof" << 9 << 5;
  }
  void eachMarkStandsInItsCells() {
    QFETCH(QString, item);
    QFETCH(int, at);
    QFETCH(int, cells);
    f.setText(sjis("a　b\tc\r\nd"));
    f.doc().SetSelStart(0);
    const QImage plain = picture();
    setOption(item, true);
    const QImage marked = picture();
    const QRect changed = difference(plain, marked);
    QVERIFY(!changed.isEmpty());
    // A pixel either way for the cells' fractions and the lines' smoothing.
    const QRect expected = cellsAt(at, cells).adjusted(-1, 0, 2, 0);
    QVERIFY2(expected.contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(changed.x())
                                                        .arg(changed.y())
                                                        .arg(changed.width())
                                                        .arg(changed.height())));
  }

  // Marks are the view's: printing reads the document alone, and the document holds no mark.
  void marksChangeNoByteOfTheText() {
    const QByteArray text = sjis("a　b\tc\r\nd");
    f.setText(text);
    for (const QString& item : kOptionItems) setOption(item, true);
    QCOMPARE(f.text(), text);
    QVERIFY(!f.doc().Modified());
  }

  // Numbers on the first row of each line only, the caret's line in the text's colour, the
  // others grey.
  void lineNumbersStandLeftOfTheText() {
    const QString wrapped(400, u'x');
    f.setText(QByteArray("x\r\n") + wrapped.toLatin1() + "\r\nx");
    if (!view()->wordWrap()) f.trigger("Mwordwrap");
    QVERIFY(view()->wordWrap());
    const int left = view()->viewport()->x();
    setOption(QStringLiteral("Mlinenumber"), true);
    auto* margin = view()->findChild<QWidget*>(QStringLiteral("lineNumbers"));
    QVERIFY(margin && margin->isVisible());
    QCOMPARE(view()->viewport()->x(), left + margin->width());
    f.doc().SetSelStart(0);
    QApplication::processEvents();
    const QImage numbers = margin->grab().toImage();
    const int row = view()->caretRect().height();
    const auto rowRect = [&](int n) {
      return QRect(0, view()->caretRect().top() + n * row, numbers.width(), row);
    };
    QVERIFY2(darkest(numbers, rowRect(0)) < 0x50, "the caret's line number stands out");
    QVERIFY2(darkest(numbers, rowRect(1)) > 0x50 && darkest(numbers, rowRect(1)) < 0xE0,
             "another line's number is grey");
    const int background = qGray(numbers.pixel(0, 0));
    QCOMPARE(darkest(numbers, rowRect(2)), background);  // the wrapped line's second row
    setOption(QStringLiteral("Mlinenumber"), false);
    QVERIFY(!margin->isVisible());
    QCOMPARE(view()->viewport()->x(), left);
  }

  void caretLineIsShaded() {
    f.setText("a\r\nb\r\nc");
    f.doc().SetSelStart(3);
    const QImage plain = picture();
    setOption(QStringLiteral("Mcaretline"), true);
    const QRect changed = difference(plain, picture());
    const QRect line = cellsAt(3, 1);
    QCOMPARE(changed.top(), line.top());
    QCOMPARE(changed.bottom(), line.bottom());
    QVERIFY(changed.width() > view()->viewport()->width() / 2);
  }

  // Every occurrence shown is shaded by the find's rules, case ignored here, until Esc; an
  // emptied find text takes them away too.
  void findShadesTheOccurrencesUntilEsc() {
    f.setText("ab xAB\r\nzz ab");
    const QImage plain = picture();
    f.prompts.finds.push_back(FindDialogAnswer{"ab", false, false, false});
    f.trigger("Mserch");
    QCOMPARE(f.doc().Selection(), (Range{0, 2}));
    f.doc().SetSelStart(2);  // no selection over an occurrence
    const QImage shaded = picture();
    for (const Pos at : {0, 4, 11}) {
      const QPoint inside = cellsAt(at, 2).topLeft() + QPoint(1, 1);  // above the letters' ink
      QVERIFY2(plain.pixel(inside) != shaded.pixel(inside), qPrintable(QString::number(at)));
    }
    const QRect between = cellsAt(2, 2).adjusted(0, 0, -2, 0);  // clear of the cell fractions
    QCOMPARE(difference(plain.copy(between), shaded.copy(between)), QRect());

    QTest::keyClick(view(), Qt::Key_Escape);
    QVERIFY(!view()->hasMatchShading());
    QCOMPARE(difference(plain, picture()), QRect());
    QCOMPARE(f.text(), QByteArray("ab xAB\r\nzz ab"));

    f.prompts.finds.push_back(FindDialogAnswer{"ab", false, false, false});
    f.trigger("Mserch");
    QVERIFY(view()->hasMatchShading());
    f.prompts.finds.push_back(FindDialogAnswer{"", false, false, false});
    f.trigger("Mserch");
    QVERIFY(!view()->hasMatchShading());
  }

  // A command that leaves the caret far from the rows shown brings it into view.
  void theCaretIsInViewAfterACommand() {
    QByteArray text;
    for (int i = 0; i < 300; ++i) text += "line\r\n\r\n";
    f.setText(text);
    f.doc().SetSelStart(f.doc().GetTextLen());
    f.doc().LineScroll(-f.doc().FirstVisibleLine());
    QCOMPARE(f.doc().FirstVisibleLine(), 0);
    f.trigger("Mtrim1");
    QVERIFY(f.doc().LineFromChar(-1) > 100);
    QVERIFY(view()->caretRect().isValid());
  }

  // A third press soon after a double click at the same place selects the line with its
  // break; later, it only places the caret.
  void tripleClickSelectsTheLine_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("delay");
    QTest::addColumn<Range>("expected");
    QTest::newRow("first line") << 0 << 100 << Range{0, 10};
    QTest::newRow("last line, no break") << 1 << 100 << Range{10, 3};
    QTest::newRow("too late") << 0 << 5000 << Range{1, 0};
  }
  void tripleClickSelectsTheLine() {
    QFETCH(int, line);
    QFETCH(int, delay);
    QFETCH(Range, expected);
    f.setText("ab cd ef\r\nghi");
    const QRect cell = cellsAt(line == 0 ? 1 : 10, 1);
    const QPoint at(cell.left() + 1, cell.center().y());
    click(at, 1000);
    click(at, 1100, true);
    click(at, 1100 + static_cast<quint64>(delay));
    QCOMPARE(f.doc().Selection(), expected);
  }

  // Fonts whose one-byte characters share a width, Japanese ones with twice as wide full-width
  // characters among them; the editor's own font stays chosen.
  void fontDialogOffersCellFontsOnly() {
    FontColourDialog dialog(view()->font(), Qt::black, f.form.get());
    QStringList families;
    for (auto* list : dialog.findChildren<QListView*>()) {
      if (auto* model = qobject_cast<QStringListModel*>(list->model())) {
        if (model->stringList().contains(QStringLiteral("DejaVu Sans Mono"))) {
          families = model->stringList();
        }
      }
    }
    for (const char* offered : {"DejaVu Sans Mono", "Noto Sans Mono CJK JP", "IPAGothic"}) {
      QVERIFY2(families.contains(QString::fromUtf8(offered)), offered);
    }
    for (const char* left : {"DejaVu Sans", "DejaVu Serif", "Noto Sans CJK JP", "IPAPGothic"}) {
      QVERIFY2(!families.contains(QString::fromUtf8(left)), left);
    }
    QCOMPARE(dialog.currentFont().family(), view()->font().family());
  }

  // A proportional font from the settings file still puts each character in its cell.
  void proportionalFontDrawsInCells() {
    {
      QFile file(f.settingsFile());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("[FontR]\r\nName=DejaVu Sans\r\n");
    }
    f.reopen();
    QCOMPARE(view()->font().family(), QStringLiteral("DejaVu Sans"));
    f.setText("iiii\r\nWWWW");
    QCOMPARE(cellsAt(4, 1).left(), cellsAt(10, 1).left());
    const qreal cell = QFontMetricsF(view()->font()).horizontalAdvance(QLatin1Char('M'));
    QVERIFY(qAbs(cellsAt(4, 1).left() - cellsAt(0, 1).left() - 4 * cell) <= 1);
  }
};

QTEST_MAIN(ViewOptionsTest)
#include "view_options_test.moc"
