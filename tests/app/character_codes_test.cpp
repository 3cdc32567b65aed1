// The character-code items in the window: the extended opens through the open dialog, the
// width conversions and the hexadecimal views with their progress window.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/dialogs/progress_window.h"
#include "core/cp932.h"
#include "form_fixture.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace {

// Expected texts are written as UTF-8 literals and converted to the document's Shift_JIS bytes
// here.
QByteArray sjis(const char* utf8) {
  return QByteArray::fromStdString(cp932::fromUtf8(utf8));
}

// The line a cancelled long command leaves in the document, ending in CR LF.
const QByteArray kStopLine = sjis("中断しました！") + "\r\n";

}  // namespace

class CharacterCodesTest : public QObject {
  Q_OBJECT

  FormFixture f;
  // Every file a test writes goes into this temporary directory, so test runs do not share files.
  QTemporaryDir dir;

  QString writeFile(const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    // A short or failed write aborts the whole run instead of letting a test compare against a
    // missing input.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      qFatal("cannot write %s", qPrintable(path));
    }
    return path;
  }

  // Runs a long command and presses Cancel on its progress window as soon as it shows,
  // recording the window's caption and labels.
  QStringList triggerAndCancel(const char* item) {
    QStringList shown;
    // The zero timer fires when events are next processed; if no TForm24 child is up by then,
    // nothing is recorded and the list comes back empty.
    QTimer::singleShot(0, f.form.get(), [&] {
      auto* window = f.form->findChild<TForm24*>();
      if (!window) return;
      // The tests expect the caption first, then the working message, then a file path.
      shown << window->windowTitle() << window->Ldump2->text() << window->Ldump1->text();
      window->BitBtn1->click();
    });
    f.trigger(item);
    return shown;
  }

 private slots:
  // Each test gets a freshly created form and its prompts, and the form is destroyed again
  // afterwards.
  void init() { f.create(); }
  void cleanup() { f.destroy(); }

  // Each row names a menu item, the raw bytes written to the file, the document bytes expected
  // after the open, and whether the caption shows the whole path.
  void extendedOpensReadTheFileThroughTheirConversion_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("fullPath");
    QTest::newRow("auto") << "Mtojis1" << QByteArray("\xa4\xa2\xc6\xfc\n") << sjis("あ日\r\n")
                          << false;
    QTest::newRow("jis") << "Mjistosjis" << QByteArray("\x1b$B$\"\x1b(B") << sjis("あ\r\n")
                         << false;
    QTest::newRow("euc") << "Meuctosjis" << QByteArray("\x8e\xb1\xa4\xa2") << sjis("ｱあ\r\n")
                         << false;
    QTest::newRow("utf8") << "Mutf8tosjis" << QByteArray("\xef\xbb\xbf\xe3\x81\x82\n")
                          << sjis("あ\r\n") << false;
    QTest::newRow("uu") << "MUnicodeD1" << QByteArray("#04)#\n") << QByteArray("ABC") << false;
    QTest::newRow("base64") << "Mbase64D1" << QByteArray("QUJD\n") << QByteArray("ABC") << false;
    QTest::newRow("binhex") << "MBinHexD1" << QByteArray(":!\"#$:\n")
                            << QByteArray("\x00\x10\x83", 3) << false;
    QTest::newRow("mail header") << "MmailheaderD1" << QByteArray("=?ISO-2022-JP?B?QQ==?=")
                                 << QByteArray("A\x1b(J\r\n") << false;
    // A bare LF becomes CR LF, and a final break is added to the last line.
    QTest::newRow("breaks auto") << "Mcrauto1" << QByteArray("a\nb") << QByteArray("a\r\nb\r\n")
                                 << false;
    // Only the CR and LF conversions expect the whole path in the caption; every other row expects
    // just the file name.
    QTest::newRow("CR") << "MCRtoCRLF1" << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n") << true;
    QTest::newRow("LF") << "MLFtoCRLF1" << QByteArray("a\n\nb\n") << QByteArray("a\r\n\r\nb\r\n")
                        << true;
  }
  void extendedOpensReadTheFileThroughTheirConversion() {
    QFETCH(QString, item);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    QFETCH(bool, fullPath);
    const QString path = writeFile("in.txt", file);
    f.setText("old\r\n");
    // The queued path answers the file dialog the item opens.
    f.prompts.inputs.push_back(path);
    f.trigger(item.toUtf8().constData());
    QCOMPARE(f.text(), expected);
    QCOMPARE(f.form->windowTitle(),
             QStringLiteral("Trelvo － ") + (fullPath ? path : QStringLiteral("in.txt")));
    // Both the open and the save dialog remember the opened file, and panel 2 shows the changed
    // marker.
    QCOMPARE(f.session().OpenDialog1.FileName, FormFixture::local(path));
    QCOMPARE(f.session().SaveDialog1.FileName, FormFixture::local(path));
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    QCOMPARE(f.prompts.errors, QStringList());
    QCOMPARE(f.prompts.asked, QStringList());
  }

  void cancelledDialogChangesNothing() {
    f.setText("old\r\n");
    f.form->SetTitleFile(QStringLiteral("old.txt"));
    // A nullopt answer cancels the file dialog; exactly one dialog must have been shown, and text
    // and caption stay.
    f.prompts.inputs.push_back(std::nullopt);
    f.trigger("Meuctosjis");
    QCOMPARE(f.text(), QByteArray("old\r\n"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － old.txt"));
    QCOMPARE(f.prompts.fileDialogs.size(), 1);
  }

  void fileThatCannotBeReadLeavesDocumentNamesAndCaption() {
    // A real open first gives the document names, so the failed open can be seen to keep them.
    const QString old = writeFile("old.txt", "old\r\n");
    f.prompts.inputs.push_back(old);
    f.trigger("Mopen");
    // The missing file yields one error that names it, while the text, caption and save name stay.
    f.prompts.inputs.push_back(dir.filePath(QStringLiteral("missing.txt")));
    f.trigger("MCRtoCRLF1");
    QCOMPARE(f.text(), QByteArray("old\r\n"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － old.txt"));
    QCOMPARE(f.session().SaveDialog1.FileName, FormFixture::local(old));
    QCOMPARE(f.prompts.errors.size(), 1);
    QVERIFY(f.prompts.errors.front().contains(QStringLiteral("missing.txt")));
  }

  // A long mail-header decoding shows the progress window; キャンセル there ends the open with
  // nothing changed.
  void cancelledMailHeaderDecodingLeavesDocumentNamesAndCaption() {
    const QString old = writeFile("old.txt", "old\r\n");
    f.prompts.inputs.push_back(old);
    f.trigger("Mopen");
    QByteArray mail;
    while (mail.size() < (3 << 20)) mail += "Subject: =?ISO-2022-JP?B?QQ==?=\r\n";
    f.prompts.inputs.push_back(writeFile("mail.txt", mail));
    const QStringList shown = triggerAndCancel("MmailheaderD1");
    // The path expected on the window is the file already open, not mail.txt.
    QCOMPARE(shown, QStringList({QStringLiteral("Mailﾍｯﾀﾞｰ形式->シフトJIS"),
                                 QStringLiteral("Mailﾍｯﾀﾞｰ形式を変換中．．．"), old}));
    QCOMPARE(f.text(), QByteArray("old\r\n"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － old.txt"));
    QCOMPARE(f.session().OpenDialog1.FileName, FormFixture::local(old));
    QCOMPARE(f.session().SaveDialog1.FileName, FormFixture::local(old));
    // After the cancel the editor is enabled again and no progress window is left.
    QVERIFY(f.form->RichEdit1->isEnabled());
    QVERIFY(!f.form->findChild<TForm24*>());
  }

  void changedDocumentIsAskedAboutFirst() {
    const QString path = writeFile("in.txt", "new\n");
    f.edit("typed");
    // The first answer declines, so no file dialog opens and the typed text stays; the second run
    // accepts and reads the file.
    f.prompts.answers.push_back(false);
    f.trigger("Mjistosjis");
    QCOMPARE(f.text(), QByteArray("typed"));
    QCOMPARE(f.prompts.fileDialogs.size(), 0);
    QCOMPARE(
        f.prompts.asked,
        QStringList({QStringLiteral("テキストが変更されています。読み込んでよろしいですか？")}));

    f.prompts.answers.push_back(true);
    f.prompts.inputs.push_back(path);
    f.trigger("Mjistosjis");
    QCOMPARE(f.text(), QByteArray("new\r\n"));
  }

  void utf8OpenReportsCharactersShiftJisCannotHold() {
    // The two characters after "a" have no Shift_JIS form: each becomes "?", and the count 2 is
    // reported as information.
    f.prompts.inputs.push_back(writeFile("u.txt", "a\xf0\x9f\x98\x80\xe2\x82\xac\n"));
    f.trigger("Mutf8tosjis");
    QCOMPARE(f.text(), QByteArray("a??\r\n"));
    QCOMPARE(f.prompts.asked,
             QStringList({QStringLiteral("情報|シフトJISにない文字 2 個を「?」にしました。")}));
  }

  void openNamesTheUtf8ItemForAUtf8File() {
    f.prompts.inputs.push_back(writeFile("u.txt", "\xe3\x81\x82\n"));
    f.trigger("Mopen");
    // The last status panel names the UTF-8 item after a UTF-8 open, and no longer does after
    // opening a Shift_JIS file.
    QVERIFY(f.panel(StatusPanels::kCount - 1).contains(QStringLiteral("UTF-8->シフトJIS")));
    f.prompts.inputs.push_back(writeFile("s.txt", sjis("あ")));
    f.trigger("Mopen");
    QVERIFY(!f.panel(StatusPanels::kCount - 1).contains(QStringLiteral("UTF-8")));
  }

  void widthItemsConvertTheDocument_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("half to full") << "Mhanktozen1" << sjis("ｶﾞA1") << sjis("ガＡ１\r\n");
    QTest::newRow("full to half") << "Mzentohank1" << sjis("がＡ") << sjis("ｶﾞA\r\n");
    // Unlike the other rows, the half-kana conversion expects no CR LF added at the end.
    QTest::newRow("half kana") << "Mhkanatozkana1" << sjis("ｶﾞA") << sjis("カ゛A");
    QTest::newRow("wide blank") << "M2byteto1bytenull1" << sjis("a　b") << sjis("a  b\r\n");
  }
  void widthItemsConvertTheDocument() {
    QFETCH(QString, item);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    f.setText(input);
    f.trigger(item.toUtf8().constData());
    QCOMPARE(f.text(), expected);
    QCOMPARE(f.prompts.errors, QStringList());
  }

  void hexDumpShowsTheCurrentFile() {
    // The dump is of the opened file's bytes, not of the document text.
    const QString path = writeFile("d.bin", QByteArray("\x0a\xff", 2));
    f.prompts.inputs.push_back(path);
    f.trigger("Mopen");
    f.trigger("Mdump1a");
    QCOMPARE(f.text(),
             QByteArray("\r\n00000000 : 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\r\n"
                        "-------- : -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --\r\n"
                        "00000001 : 0A FF \r\n"));
    // A finished dump leaves no progress window and an empty FStopWord.
    QVERIFY(!f.form->findChild<TForm24*>());
    QVERIFY(f.form->FStopWord.isEmpty());
  }

  void hexDumpWithoutAFileDoesNothing() {
    f.setText("kept\r\n");
    bool opened = false;
    QTimer::singleShot(0, f.form.get(), [&] { opened = f.form->findChild<TForm24*>(); });
    f.trigger("Mdump1a");
    // Lets the queued timer run even if the trigger did not process events, so a progress window
    // would be seen.
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    QCOMPARE(f.text(), QByteArray("kept\r\n"));
  }

  void cancelEndsTheDumpWithTheStopLine() {
    // Seventeen bytes are more than the sixteen columns of one dump row.
    const QString path = writeFile("d.bin", QByteArray(17, 'x'));
    f.prompts.inputs.push_back(path);
    f.trigger("Mopen");
    const QStringList shown = triggerAndCancel("Mdump1a");
    QCOMPARE(shown,
             QStringList({QStringLiteral("16進表示中"), QStringLiteral("16進表示中．．．"), path}));
    // Stopped before the ruler: only the stop line.
    QCOMPARE(f.text(), kStopLine);
    QVERIFY(f.form->FStopWord.isEmpty());
    QVERIFY(f.form->RichEdit1->isEnabled());
  }

  void hexUnderLinesWritesDigitsBelowEachLine() {
    // Two digit lines follow each text line: "A" is 0x41 and "B" 0x42, so the high digits read
    // "44" and the low digits "12".
    f.setText("AB\r\n" + sjis("あ"));
    f.trigger("Mdump1b");
    QCOMPARE(f.text(), QByteArray("AB\r\n44\r\n12\r\n") + sjis("あ") + "\r\n8A\r\n20\r\n");
    f.setText("AB\r\n");
    // Cancelling the under-line dump also leaves only the stop line, with FStopWord cleared.
    triggerAndCancel("Mdump1b");
    QCOMPARE(f.text(), kStopLine);
    QVERIFY(f.form->FStopWord.isEmpty());
  }
};

QTEST_MAIN(CharacterCodesTest)
#include "character_codes_test.moc"
