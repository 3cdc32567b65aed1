// HTML to text in the window: the pop-up items run the conversion and their clean-ups, and
// Cancel on the progress window stops it.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/dialogs/progress_window.h"
#include "form_fixture.h"

using namespace trelvo2;
using namespace trelvo2::app;

// Each slot gets a fresh window and settings directory from init, and cleanup destroys it, so the
// stop word, scripted prompts and document never carry over between slots.
class HtmlToTextTest : public QObject {
  Q_OBJECT

  FormFixture f;

 private slots:
  void init() { f.create(); }
  void cleanup() { f.destroy(); }

  // Every row converts the same input and differs only in its clean-up. N2 keeps the tabs and the
  // empty lines that the <br>s leave. html2 drops the empty lines but keeps the tabs. htmlTAB3
  // drops both. htmlTAB2 also drops the leading ' \x81\x40' run before x.
  void itemsRunTheConversionAndTheirCleanUps_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("N2") << "N2" << QByteArray("\tT\r\n\r\n\r\n \x81\x40x\ty\r\n\r\n\tz\r\n");
    QTest::newRow("htmlTAB2") << "htmlTAB2" << QByteArray("T\r\nxy\r\nz\r\n");
    QTest::newRow("htmlTAB3") << "htmlTAB3" << QByteArray("T\r\n \x81\x40xy\r\nz\r\n");
    QTest::newRow("html2") << "html2" << QByteArray("\tT\r\n \x81\x40x\ty\r\n\tz\r\n");
  }
  void itemsRunTheConversionAndTheirCleanUps() {
    QFETCH(QString, item);
    QFETCH(QByteArray, expected);
    // The <title> text becomes the first output line, and each <br> or line end inside the
    // paragraph breaks a line.
    f.setText("<title>\tT</title>\r\n<p> \x81\x40x\ty<br>\r\n<br>\tz");
    f.trigger(item.toUtf8().constData());
    QCOMPARE(f.text(), expected);
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    // The progress window is gone once the conversion finishes, and no error was reported.
    QVERIFY(!f.form->findChild<TForm24*>());
    QCOMPARE(f.prompts.errors, QStringList());
  }

  void cancelStopsTheConversionAndTheNextRunStartsAfresh() {
    f.setText("<p>one\r\ntwo<br>\r\n");
    // The progress window shows this name, as the Ldump1 check below expects.
    f.session().OpenDialog1.FileName = "/tmp/page.html";
    QStringList shown;
    // Runs while the window opens, before the first source line.
    QTimer::singleShot(0, f.form.get(), [&] {
      auto* window = f.form->findChild<TForm24*>();
      QVERIFY(window && window->isVisible());
      shown << window->windowTitle() << window->Ldump2->text() << window->Ldump1->text();
      // BitBtn1 is the window's Cancel, and it is clicked while the command is still running.
      window->BitBtn1->click();
    });
    f.trigger("N2");
    QCOMPARE(shown, QStringList({QStringLiteral("html->テキスト"),
                                 QStringLiteral("htmlをテキストに変換中．．．"),
                                 QStringLiteral("/tmp/page.html")}));
    // The document ends up holding only this line, so nothing from the source was converted after
    // the stop.
    const QByteArray stopLine("\x92\x86\x92\x66\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x49\r\n");
    QCOMPARE(f.text(), stopLine);                // the document was emptied before the first line
    QCOMPARE(f.form->FStopWord, kStopWordExit);  // until the next long command
    QVERIFY(!f.form->findChild<TForm24*>());
    QVERIFY(f.form->RichEdit1->isEnabled());

    // A second run converts fully and clears FStopWord when it starts, so one Cancel does not stop
    // later commands.
    f.setText("a<br>b");
    f.trigger("html2");
    QCOMPARE(f.text(), QByteArray("a\r\nb\r\n"));
    QVERIFY(f.form->FStopWord.isEmpty());
  }

  // With nothing to convert, no progress window is created. processEvents makes sure the queued
  // check has run even if the command never spun an event loop.
  void emptyDocumentOpensNoWindow() {
    bool opened = false;
    QTimer::singleShot(0, f.form.get(), [&] { opened = f.form->findChild<TForm24*>() != nullptr; });
    f.trigger("N2");
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    QCOMPARE(f.text(), QByteArray());
  }
};

QTEST_MAIN(HtmlToTextTest)
#include "html_to_text_test.moc"
