// The window following its files: the recent files, a file changed or deleted by another
// program, Reload's question, and saving in UTF-8.
#include <unistd.h>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "file_helpers.h"
#include "form_fixture.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace {

// Open's question for a document with unsaved changes. A recent-files item asks it too.
const QString kOpenQuestion =
    QStringLiteral("テキストが変更されています。読み込んでよろしいですか？");

}  // namespace

// Each test starts with a new temporary folder and window. cleanup() also fails any test that
// leaves f.prompts.unexpected above zero.
class FileTrackingTest : public QObject {
  Q_OBJECT

  FormFixture f;
  std::unique_ptr<QTemporaryDir> dir;

  QString path(const QString& name) const { return dir->filePath(name); }
  void open(const QString& name, const QByteArray& bytes) {
    writeBytes(path(name), bytes);
    f.prompts.inputs.push_back(path(name));
    f.trigger("Mopen");
  }
  // The recent files' items as the submenu shows them when it opens.
  QList<QAction*> recentItems() {
    auto* menu = f.form->findChild<QMenu*>(QStringLiteral("Mrecent"));
    // Emitting aboutToShow first lets the window fill the submenu as it does when the user opens
    // it.
    emit menu->aboutToShow();
    return menu->actions();
  }
  QStringList recentCaptions() {
    QStringList captions;
    for (const QAction* item : recentItems()) captions << item->text();
    return captions;
  }
  // The window activated again, as when the user comes back from another program.
  void activate() {
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(f.form.get(), &activation);
    // processEvents lets any work posted while the activation was handled run before the test
    // looks at the prompts.
    QCoreApplication::processEvents();
  }

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    f.create();
  }
  void cleanup() {
    QCOMPARE(f.prompts.unexpected, 0);
    f.destroy();
  }

  void recentFilesNewestFirstAndKeptAcrossRuns() {
    // With no recent files the submenu holds the single item （なし）, and that item is disabled.
    QCOMPARE(f.action("Mrecent")->text(), QStringLiteral("最近使ったファイル(&F)"));
    QCOMPARE(recentCaptions(), QStringList{QStringLiteral("（なし）")});
    QVERIFY(!recentItems().constFirst()->isEnabled());
    // The submenu stands right before 終了, between separators.
    const QList<QAction*> file = f.form->findChild<QMenu*>(QStringLiteral("Mfile1"))->actions();
    const auto at = file.indexOf(f.action("Mrecent"));
    // Mrecent sits between two separators, with Mexit1 two places after it.
    QCOMPARE(file.value(at + 2), f.action("Mexit1"));
    QVERIFY(file.value(at - 1)->isSeparator() && file.value(at + 1)->isSeparator());

    open("a.txt", "a");
    open("b&c.txt", "b");
    f.prompts.inputs.push_back(path("saved.txt"));
    f.trigger("MTsave1");
    // Opening a.txt again moves it to the top instead of adding a second entry. Save As added
    // saved.txt too, so the list is a, saved, b&c, each with an &N accelerator by position. The &
    // in b&c.txt is doubled so the menu shows it literally.
    open("a.txt", "a");
    const QStringList expected = {"&1 " + path("a.txt"), "&2 " + path("saved.txt"),
                                  "&3 " + path("b&&c.txt")};
    QCOMPARE(recentCaptions(), expected);

    // A Shift_JIS name comes back as its own bytes in the next run.
    const QByteArray raw = QFile::encodeName(dir->path()) + "/\x95\x5C.txt";
    { std::ofstream(raw.toStdString(), std::ios::binary) << "sjis"; }
    f.form->openCommandLine({QFile::decodeName(raw)});
    QVERIFY(f.form->close());
    // Closing and reopening the window checks that the list is stored and read back. The four
    // items are this file and the three before it.
    f.reopen();
    QCOMPARE(recentItems().size(), 4);
    // The unsaved edit makes the recent item ask Open's question first, and the queued true answer
    // lets it go on.
    f.edit("typed");
    f.prompts.answers.push_back(true);
    recentItems().constFirst()->trigger();
    QCOMPARE(f.prompts.asked, QStringList{kOpenQuestion});
    QCOMPARE(f.text(), QByteArray("sjis"));
    // The stored name is the file's own bytes, not the decoded QString.
    QCOMPARE(f.session().OpenDialog1.FileName, raw.toStdString());
    QCOMPARE(::unlink(raw.constData()), 0);
  }

  void recentFileThatIsGoneIsReportedAndDropped() {
    open("gone.txt", "x");
    open("kept.txt", "y");
    QVERIFY(QFile::remove(path("gone.txt")));
    f.edit("typed");  // nothing is asked for a file that cannot be opened
    // Index 1 is gone.txt, because kept.txt, opened last, is first.
    recentItems().value(1)->trigger();
    QCOMPARE(
        f.prompts.errors,
        QStringList{QStringLiteral("ファイル \"%1\" は開けません。%2.")
                        .arg(path("gone.txt"), QString::fromLocal8Bit(std::strerror(ENOENT)))});
    QCOMPARE(f.text(), QByteArray("typed"));
    // The failed entry is removed, so only kept.txt is left, now numbered &1.
    QCOMPARE(recentCaptions(), QStringList{"&1 " + path("kept.txt")});
  }

  // What activation asks after another program wrote or removed the file.
  void fileChangedElsewhere_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("answer");
    QTest::newRow("unchanged document, reload") << false << true;
    QTest::newRow("changed document, reload") << true << true;
    QTest::newRow("changed document, keep") << true << false;
  }
  void fileChangedElsewhere() {
    QFETCH(bool, modified);
    QFETCH(bool, answer);
    open("a.txt", "one");
    activate();
    QVERIFY(f.prompts.asked.isEmpty());  // nothing changed yet
    if (modified) f.edit("typed");
    // Rewriting the file changes it on disk after the window opened it, and the next activation
    // notices.
    writeBytes(path("a.txt"), "another program");
    f.prompts.answers.push_back(answer);
    activate();
    QString question =
        QStringLiteral("ファイル \"%1\" は他のプログラムで変更されました。読み直しますか？")
            .arg(path("a.txt"));
    // The line about losing edits is added only when the document was modified.
    if (modified) question += QStringLiteral("\n変更した内容は失われます。");
    QCOMPARE(f.prompts.asked, QStringList{question});
    QCOMPARE(f.text(), answer ? QByteArray("another program") : QByteArray("typed"));
    activate();  // asked once per change
    QCOMPARE(f.prompts.asked.size(), 1);

    // After the removal, two activations must give a single notice; mid(1) skips the earlier
    // reload question.
    QVERIFY(QFile::remove(path("a.txt")));
    activate();
    activate();
    QCOMPARE(f.prompts.asked.mid(1),
             QStringList{QStringLiteral("情報|ファイル \"%1\" は他のプログラムで削除されました。")
                             .arg(path("a.txt"))});
  }

  // Our own save is no change made elsewhere.
  void ownSaveAsksNothing() {
    open("a.txt", "one");
    f.edit("two");
    f.trigger("Msave");
    activate();
    QVERIFY(f.prompts.asked.isEmpty());
  }

  void saveAsUtf8StaysWithTheFile() {
    open("a.txt", "\x95\x5C\r\n");
    f.prompts.inputs.push_back(path("u.txt"));
    // Encoding index 2 picks the third offered choice, UTF-8 with BOM. startEncodings records the
    // choice preselected, 0 for a Shift_JIS document.
    f.prompts.saveEncodings.push_back(2);
    f.trigger("MTsave1");
    QCOMPARE(f.prompts.offeredEncodings, QStringList({"シフトJIS", "UTF-8", "UTF-8 (BOM付き)"}));
    QCOMPARE(f.prompts.startEncodings, QList<int>{0});
    // The file gets the BOM, the converted text and the unchanged CRLF, while the document itself
    // keeps its Shift_JIS bytes.
    QCOMPARE(readBytes(path("u.txt")), QByteArray("\xEF\xBB\xBF\xE8\xA1\xA8\r\n"));
    QCOMPARE(f.panel(StatusPanels::kCount - 1), QStringLiteral("UTF-8 (BOM付き) で保存しました。"));
    QCOMPARE(f.text(), QByteArray("\x95\x5C\r\n"));  // the document stays Shift_JIS

    f.edit("\x95\x5C\x95\x5C");
    // Save reuses the encoding from Save As without asking, so the BOM is written again. The edit
    // has no line break, and neither does the file.
    f.trigger("Msave");
    QCOMPARE(readBytes(path("u.txt")), QByteArray("\xEF\xBB\xBF\xE8\xA1\xA8\xE8\xA1\xA8"));
    // Reload reads it as UTF-8 again.
    writeBytes(path("u.txt"), "\xEF\xBB\xBF\xE3\x81\x82");
    f.trigger("Mreload");
    // Though the file has no line break, the reloaded text ends with CRLF, and Reload leaves the
    // document unmodified.
    QCOMPARE(f.text(), QByteArray("\x82\xA0\r\n"));  // as UTF-8->シフトJIS reads it
    QVERIFY(!f.doc().Modified());
    // Cancelling Save As with nullopt still records the preselected encoding. It is 2, so the
    // reloaded file's UTF-8 with BOM is remembered.
    f.prompts.inputs.push_back(std::nullopt);
    f.trigger("MTsave1");
    QCOMPARE(f.prompts.startEncodings.last(), 2);

    // A file opened through UTF-8->シフトJIS is saved as UTF-8.
    writeBytes(path("v.txt"), "\xE3\x81\x82");
    f.prompts.inputs.push_back(path("v.txt"));
    // Mutf8tosjis takes the queued path from its own dialog.
    f.trigger("Mutf8tosjis");
    f.edit("\x82\xA2");
    f.trigger("Msave");
    // A file opened this way has no BOM, and Save writes UTF-8 without one.
    QCOMPARE(readBytes(path("v.txt")), QByteArray("\xE3\x81\x84"));
    QCOMPARE(f.panel(StatusPanels::kCount - 1), QStringLiteral("UTF-8 で保存しました。"));
    open("w.txt", "x");  // and a plain open is Shift_JIS again
    QCOMPARE(f.session().Encoding, TextEncoding::ShiftJis);
  }

  void bytesWithoutUnicodeAreCountedBeforeAnythingIsWritten() {
    // The two bytes between a and b have no Unicode character, so the question counts 2.
    f.edit(
        "a\xFF\x80"
        "b");
    // Both tries queue the same path and encoding 1, UTF-8. The first answer is no and the second
    // yes.
    f.prompts.inputs = {path("u.txt"), path("u.txt")};
    f.prompts.saveEncodings = {1, 1};
    f.prompts.answers = {false, true};
    const QString question = QStringLiteral(
        "Unicode にない文字 2 個を U+FFFD (\uFFFD) にして保存します。よろしいですか？");
    f.trigger("MTsave1");
    QCOMPARE(f.prompts.asked, QStringList{question});
    // Declining happens before any file is created, so the file is absent and the document stays
    // modified.
    QVERIFY(!QFile::exists(path("u.txt")));
    QVERIFY(f.doc().Modified());
    f.trigger("MTsave1");
    // On the second try each of the two bytes becomes U+FFFD, three UTF-8 bytes each.
    QCOMPARE(readBytes(path("u.txt")), QByteArray("a\xEF\xBF\xBD\xEF\xBF\xBD"
                                                  "b"));
    QVERIFY(!f.doc().Modified());
  }
};

QTEST_MAIN(FileTrackingTest)
#include "file_tracking_test.moc"
