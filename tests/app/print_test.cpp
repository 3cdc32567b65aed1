// The print commands of the window on Qt's own printer, which prints to PDF files here: the
// set-up and settings dialogs, the margins read from the settings file, and real printed pages
// checked with pdfinfo and pdftotext.
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "app/platform/sjis_qstring.h"
#include "app/printing/printer_values_qt.h"
#include "core/cp932.h"
#include "file_helpers.h"
#include "form_fixture.h"
#include "print/margins.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace trelvo2::print {
// QTest's comparison macros find this overload by argument-dependent lookup, so it must sit in
// PageRect's namespace; a failing QCOMPARE then prints the four edges as "(left, top, right,
// bottom)".
char* toString(const PageRect& r) {
  return QTest::toString(
      QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
}
}  // namespace trelvo2::print

namespace {

// 72 points per inch over 25.4 mm per inch gives about 2.835 points per millimetre, the unit the
// -bbox coordinates are measured in.
constexpr double kPointsPerMm = 72 / 25.4;

// Waits at most 60 seconds; a timeout or a nonzero exit stops the whole test run through qFatal
// with the tool's stderr, so callers never see a partial output.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
  return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
  const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                         .match(run(QStringLiteral("pdfinfo"), {pdf}));
  // Yields -1 when pdfinfo prints no Pages line, so a comparison with a real count fails instead
  // of passing by accident.
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pdfTitle(const QString& pdf) {
  const auto match = QRegularExpression(QStringLiteral("Title:\\s+(.*)\\n"))
                         .match(run(QStringLiteral("pdfinfo"), {pdf}));
  // Without a Title line the capture is empty, and trimmed() drops trailing spaces or a carriage
  // return before the comparison.
  return match.captured(1).trimmed();
}

// The page's text without blanks and breaks, which the extraction may place differently.
QString pageText(const QString& pdf, int page) {
  // The same number goes to -f and -l so only that one page is extracted; "-" sends the text to
  // stdout.
  const QString n = QString::number(page);
  QString text =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                        QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
  // Fonts may name a glyph by its compatibility character (U+2F70 for 示).
  return text.remove(QRegularExpression(QStringLiteral("\\s")))
      .normalized(QString::NormalizationForm_KC);
}

// The box around every word of the page, in points from the paper's top-left corner.
QRectF wordsBox(const QString& pdf, int page) {
  const QString n = QString::number(page);
  // With -bbox, pdftotext writes an HTML page with one word element per word, carrying its box as
  // xMin, yMin, xMax and yMax attributes.
  const QString html =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                        QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
  // Stays a null rect when the page has no words; the first word becomes the box and later ones
  // are united into it.
  QRectF box;
  // Relies on the attributes coming in this order and on plain unsigned decimals.
  const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    const QRectF r(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    box = box.isNull() ? r : box.united(r);
  }
  return box;
}

// Sixty short lines (trail bytes 0x5C included) and one that wraps three times: two pages
// for any usual font size.
QByteArray twoPageDocument() {
  QByteArray text;
  for (int i = 1; i <= 60; ++i) {
    if (i == 30) text += QByteArray(120, 'x').replace("xx", "\x95\x5c") + "\r\n";  // 表 x 60
    text +=
        QByteArray::number(i).rightJustified(2, '0') + " \x95\x5c\x8e\xa6\x83\x5c\x83t\x83g\r\n";
  }
  return text;
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

  FormFixture f;
  // init replaces it for each test, which deletes the previous directory, so a PDF left by one
  // test cannot satisfy another test's file checks.
  std::unique_ptr<QTemporaryDir> out;

  QString pdfPath() const { return out->filePath(QStringLiteral("out.pdf")); }
  // The set-up dialog answered with OK, printing to the PDF file.
  void answerSetupToPdf(const QString& path) {
    // The lambda is queued and runs later, when a command opens the set-up dialog, so it holds the
    // path by value; returning true stands for OK.
    f.prompts.printerSetups.push_back([path](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      return true;
    });
  }
  void storeMargins(const QByteArray& top, const QByteArray& left, const QByteArray& bottom,
                    const QByteArray& right) {
    // Values are raw bytes so a test can store text that is not an integer; lines end in CRLF
    // under a [Print] section.
    writeBytes(f.settingsFile(), "[Print]\r\nYohaku_T=" + top + "\r\nYohaku_L=" + left +
                                     "\r\nYohaku_B=" + bottom + "\r\nYohaku_R=" + right + "\r\n");
  }

 private slots:
  void initTestCase() {
    // Only pdftotext is checked here, although the helpers also call pdfinfo.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      QFAIL("pdftotext (poppler-utils) is not installed; scripts/install-deps.sh installs it");
  }
  void init() {
    f.create();
    out = std::make_unique<QTemporaryDir>();
  }
  void cleanup() { f.destroy(); }

  void menuItemsAreEnabled_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("hint");
    QTest::newRow("Mprint") << "Mprint"
                            << "印刷(&P)"
                            << "Ctrl+P"
                            << "印刷します。";
    QTest::newRow("Mprintset") << "Mprintset"
                               << "印刷設定(&U)"
                               << ""
                               << "印刷の詳細を設定します。";
    QTest::newRow("Mprinter1") << "Mprinter1"
                               << "プリンタの設定(&T)..."
                               << ""
                               << "プリンタの設定をします。用紙の大きさを指定できます。";
  }
  void menuItemsAreEnabled() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, hint);
    // action() takes a C string, so the row's name is converted to UTF-8 first.
    QAction* a = f.action(name.toUtf8().constData());
    QCOMPARE(a->text(), caption);
    // An empty expected string means the item has no shortcut.
    QCOMPARE(a->shortcut().toString(), shortcut);
    QCOMPARE(a->statusTip(), hint);
    QVERIFY(a->isEnabled());
  }

  void printsPagesInOrderWithinTheMargins() {
    const QByteArray doc = twoPageDocument();
    f.setText(doc);
    f.session().OpenDialog1.FileName =
        FormFixture::local(out->filePath(QStringLiteral("メモ.txt")));
    // Margins in millimetres: top 20, left 25, bottom 20, right 25; the box checks below use the
    // same figures.
    storeMargins("20", "25", "20", "25");
    answerSetupToPdf(pdfPath());
    f.trigger("Mprint");
    QCOMPARE(f.prompts.errors, QStringList());

    QCOMPARE(pageCount(pdfPath()), 2);
    QCOMPARE(pdfTitle(pdfPath()), QStringLiteral("メモ.txt"));
    const QString first = pageText(pdfPath(), 1);
    const QString second = pageText(pdfPath(), 2);
    QVERIFY2(first.startsWith(QStringLiteral("01表示ソフト02表示ソフト")), qPrintable(first));
    QVERIFY2(second.endsWith(QStringLiteral("60表示ソフト")), qPrintable(second));
    // Both pages together must equal the whole decoded document with whitespace removed, so no
    // line is lost or printed twice across the page break.
    QCOMPARE(first + second,
             fromSjis(doc.toStdString()).remove(QRegularExpression(QStringLiteral("\\s"))));

    // The text starts at the left and top margins and the wrapped line reaches the right one.
    const QRectF box = wordsBox(pdfPath(), 1);
    const double mm = kPointsPerMm;
    // One millimetre of tolerance, about 2.8 points, for glyph side bearings and font metrics.
    QVERIFY2(qAbs(box.left() - 25 * mm) < mm, qPrintable(QString::number(box.left() / mm)));
    QVERIFY2(qAbs(box.top() - 20 * mm) < mm, qPrintable(QString::number(box.top() / mm)));
    // Assumes A4 paper 210 mm wide: 185 mm, or about 524 points; the wrapped line may stop up to 6
    // mm short, since a glyph that would cross the margin moves to the next line.
    const double rightEdge = (210 - 25) * mm;
    QVERIFY2(box.right() <= rightEdge + mm && box.right() > rightEdge - 6 * mm,
             qPrintable(QString::number(box.right() / mm)));
  }

  // Kanji whose glyphs a font shares with Kangxi radicals are searched and copied as themselves.
  void pdfTextLayerHoldsTheDocumentsCharacters() {
    const char* text = "行目日長の漢字、月見\r\n";
    // The document holds CP932 bytes, so the UTF-8 source text is converted before it is set.
    f.setText(QByteArray::fromStdString(cp932::fromUtf8(text)));
    answerSetupToPdf(pdfPath());
    f.trigger("Mprint");
    QCOMPARE(f.prompts.errors, QStringList());
    QCOMPARE(pageText(pdfPath(), 1).remove(QRegularExpression(QStringLiteral("\\s"))),
             QString::fromUtf8(text).remove(QRegularExpression(QStringLiteral("\\s"))));
  }

  // Marks, line numbers and the caret line are the editor's: the page holds the text alone.
  void theViewsMarksAndNumbersAreNotPrinted() {
    const char* text = "行\t目\r\n日　長\r\n";
    f.setText(QByteArray::fromStdString(cp932::fromUtf8(text)));
    for (const char* item :
         {"Mlinenumber", "Mcaretline", "Mshowwide", "Mshowtab", "Mshowreturn", "Mshoweof"}) {
      // Each trigger switches one view option from its fixture default.
      f.trigger(item);
    }
    answerSetupToPdf(pdfPath());
    f.trigger("Mprint");
    QCOMPARE(f.prompts.errors, QStringList());
    QCOMPARE(pageText(pdfPath(), 1).remove(QRegularExpression(QStringLiteral("\\s"))),
             QStringLiteral("行目日長"));
  }

  void emptyDocumentPrintsOneBlankPage() {
    answerSetupToPdf(pdfPath());
    f.trigger("Mprint");
    QCOMPARE(f.prompts.errors, QStringList());
    QCOMPARE(pageCount(pdfPath()), 1);
    // pageText has already removed the whitespace, so a blank page gives an empty string.
    QCOMPARE(pageText(pdfPath(), 1), QString());
  }

  void cancelledSetupPrintsNothing() {
    f.setText("abc");
    // It names the output file and then returns false for Cancel, so any file that appears would
    // mean printing went ahead anyway.
    f.prompts.printerSetups.push_back([this](QPrinter& printer) {
      printer.setOutputFileName(pdfPath());
      return false;
    });
    f.trigger("Mprint");
    QVERIFY(!QFile::exists(pdfPath()));
    QCOMPARE(f.prompts.printerSetupAccepts, QStringList{QString()});  // the dialog's own
    QCOMPARE(f.prompts.unexpected, 0);
  }

  void unwritablePdfIsReported() {
    f.setText("abc");
    const QString path = out->filePath(QStringLiteral("no-such-folder/out.pdf"));
    answerSetupToPdf(path);
    f.trigger("Mprint");
    QCOMPARE(f.prompts.errors,
             QStringList{QStringLiteral("ファイル \"%1\" を作成できません。.").arg(path)});
  }

  void printerSetupDoesNothingElse() {
    f.setText("abc");
    answerSetupToPdf(pdfPath());
    f.trigger("Mprinter1");
    QCOMPARE(f.prompts.asked, QStringList{QStringLiteral("printer set-up")});
    // Its accept button keeps the choices and prints nothing: it reads "OK", not "印刷".
    QCOMPARE(f.prompts.printerSetupAccepts, QStringList{QStringLiteral("OK")});
    QVERIFY(!QFile::exists(pdfPath()));
    QCOMPARE(f.form->PageRect, print::PageRect{});
  }

  void printSettingsOkSetsThePageRectFromTheFile_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
  }
  void printSettingsOkSetsThePageRectFromTheFile() {
    QFETCH(bool, ok);
    // The left value "abc" reads as 0, which is why the expected margins are {20, 0, 10, 15}, in
    // the order top, left, bottom, right.
    storeMargins("20", "abc", "10", "15");  // no integer is 0
    f.prompts.printSettingsAnswers.push_back(ok);
    f.trigger("Mprintset");
    QCOMPARE(f.prompts.printSettingsAsked.size(), 1);
    QCOMPARE(f.prompts.printSettingsAsked.front().settingsFile, f.settingsFile());
    // The expected rect comes from the same pageRectFromMargins call on the form's printer, so
    // this checks the wiring from settings file to PageRect rather than the arithmetic; Cancel
    // leaves a default PageRect.
    const print::PageRect expected =
        ok ? print::pageRectFromMargins(readPrinterValues(f.form->printer()), {20, 0, 10, 15})
           : print::PageRect{};
    QCOMPARE(f.form->PageRect, expected);
  }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
