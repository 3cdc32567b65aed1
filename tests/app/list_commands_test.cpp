// The phrase-list and line-search commands in the window: what they ask, what Cancel leaves,
// the caption markers, the changed marker and the extraction message.
#include <QTest>

#include "app/platform/sjis_qstring.h"
#include "form_fixture.h"

using namespace trelvo2;
using namespace trelvo2::app;

// init gives every slot and row a fresh window, so the title, the stop word and the recorded
// prompts start clean.
class ListCommandsTest : public QObject {
  Q_OBJECT

  FormFixture f;

  // A document as the user left it: a file name in the caption, nothing changed.
  void start(const QByteArray& text) {
    f.setText(text);
    // The caption is set separately below, and the last check of the search tests shows the
    // commands leave this path alone.
    f.session().OpenDialog1.FileName = "/tmp/メモ.txt";
    f.form->SetTitleFile(QStringLiteral("メモ.txt"));
    // Refreshing the panels leaves panel 2 empty as the baseline for the changed marker.
    f.form->UpdateCaretPanels();
  }

 private slots:
  void init() { f.create(); }
  void cleanup() { f.destroy(); }

  void listDialogCancelChangesNothing_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::newRow("phrases") << QStringLiteral("R1") << QStringLiteral("検索語句削除　連続");
    QTest::newRow("lines") << QStringLiteral("Mrenzokudeleteline1")
                           << QStringLiteral("検索行削除 連続");
  }
  void listDialogCancelChangesNothing() {
    QFETCH(QString, item);
    QFETCH(QString, caption);
    start("one two\r\n");
    // The selection 'two' is what the list dialog is offered, as the asked entry shows.
    f.doc().SetSelection(4, 3);
    // A stop word set beforehand must be cleared by the command, even when Cancel ends it.
    f.form->FStopWord = QStringLiteral("EXIT");
    f.prompts.lists.push_back(std::nullopt);
    f.trigger(item.toUtf8().constData());
    QCOMPARE(f.prompts.asked, QStringList{caption + QStringLiteral("|two")});
    // The list dialog is handed this window's own settings file.
    QCOMPARE(f.prompts.listDialogs.value(0).settingsFile, f.settingsFile());
    QCOMPARE(f.text(), QByteArray("one two\r\n"));
    QCOMPARE(f.panel(2), QString());
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － メモ.txt"));
    QVERIFY(f.form->FStopWord.isEmpty());
  }

  // The list entries are x, an empty entry and y. The phrase command deletes each phrase where it
  // occurs (ax to a, yc to c) and adds no CRLF. The line command deletes each line containing x or
  // y, leaving 'b' with a CRLF. The empty entry removes nothing.
  void listCommandsRunTheChosenPhrases_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("title");
    QTest::newRow("phrases") << QStringLiteral("Mrenzoku1") << QByteArray("a\r\nb\r\nc")
                             << QStringLiteral("Trelvo － メモ.txt");
    QTest::newRow("lines") << QStringLiteral("U1") << QByteArray("b\r\n")
                           << QStringLiteral("Trelvo － メモ.txt（行削除）");
  }
  void listCommandsRunTheChosenPhrases() {
    QFETCH(QString, item);
    QFETCH(QByteArray, result);
    QFETCH(QString, title);
    start("ax\r\nb\r\nyc");
    f.form->FStopWord = QStringLiteral("EXIT");
    f.prompts.lists.push_back(QList<QByteArray>{"x", "", "y"});
    f.trigger(item.toUtf8().constData());
    QCOMPARE(f.text(), result);
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    QCOMPARE(f.form->windowTitle(), title);
    QVERIFY(f.form->FStopWord.isEmpty());
    QCOMPARE(f.prompts.unexpected, 0);
  }

  // Only the first question is compared after Cancel. The extraction message appears as the second
  // entry of asked once the command runs. The plain search matches case exactly, so 'AB' is not
  // extracted and the count is 2.
  void searchLineCommandsAskAndMarkTheCaption_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("title");
    QTest::newRow("delete, tool button")
        << QStringLiteral("ToolButton15")
        << QStringList{QStringLiteral("検索行削除|検索する文字列|ab")} << QByteArray("AB\r\n")
        << QStringLiteral("Trelvo － メモ.txt（行削除）");
    QTest::newRow("delete, pop-up")
        << QStringLiteral("G1") << QStringList{QStringLiteral("検索行削除|検索する文字列|ab")}
        << QByteArray("AB\r\n") << QStringLiteral("Trelvo － メモ.txt（行削除）");
    QTest::newRow("extract, delete menu")
        << QStringLiteral("Mpickupline1")
        << QStringList{QStringLiteral("検索行抽出|検索する文字列|ab"),
                       QStringLiteral("情報|2　行抽出しました！")}
        << QByteArray("xaby\r\nab\r\n") << QStringLiteral("Trelvo － メモ.txt（行抽出）");
    QTest::newRow("extract, search menu")
        << QStringLiteral("Mpickupline2")
        << QStringList{QStringLiteral("検索行抽出|検索する文字列|ab"),
                       QStringLiteral("情報|2　行抽出しました！")}
        << QByteArray("xaby\r\nab\r\n") << QStringLiteral("Trelvo － メモ.txt（行抽出）");
    QTest::newRow("extract, pop-up")
        << QStringLiteral("N25")
        << QStringList{QStringLiteral("検索行抽出|検索する文字列|ab"),
                       QStringLiteral("情報|2　行抽出しました！")}
        << QByteArray("xaby\r\nab\r\n") << QStringLiteral("Trelvo － メモ.txt（行抽出）");
    // The regular expressions fold case by default: every line matches "ab".
    for (const char* item : {"ToolButton18", "S1"}) {
      QTest::newRow(item) << QString::fromLatin1(item)
                          << QStringList{QStringLiteral("検索行削除－正規表現|検索する文字列|ab")}
                          << QByteArray("") << QStringLiteral("Trelvo － メモ.txt（行削除）");
    }
    QTest::newRow("extract, regular expression")
        << QStringLiteral("N24")
        << QStringList{QStringLiteral("検索行抽出－正規表現|検索する文字列|ab"),
                       QStringLiteral("情報|3　行抽出しました！")}
        << QByteArray("xaby\r\nAB\r\nab\r\n") << QStringLiteral("Trelvo － メモ.txt（行抽出）");
  }
  void searchLineCommandsAskAndMarkTheCaption() {
    QFETCH(QString, item);
    QFETCH(QStringList, asked);
    QFETCH(QByteArray, result);
    QFETCH(QString, title);
    const QByteArray text("xaby\r\nAB\r\nab");
    start(text);
    // Offsets 1 and 2 hold 'ab' in 'xaby', which is the text offered as the initial value.
    f.doc().SetSelection(1, 2);
    f.prompts.inputs.push_back(std::nullopt);
    f.trigger(item.toUtf8().constData());
    QCOMPARE(f.prompts.asked, QStringList{asked.front()});
    QCOMPARE(f.text(), text);
    QCOMPARE(f.panel(2), QString());
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － メモ.txt"));

    // The Cancel round's question is cleared, so asked holds only this run's questions.
    f.prompts.asked.clear();
    f.prompts.inputs.push_back(QStringLiteral("ab"));
    f.trigger(item.toUtf8().constData());
    QCOMPARE(f.prompts.asked, asked);
    QCOMPARE(f.text(), result);
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    QCOMPARE(f.form->windowTitle(), title);
    // Only the caption changes: Save still writes the same file.
    QCOMPARE(f.path(f.session().OpenDialog1.FileName), QStringLiteral("/tmp/メモ.txt"));
  }

  // ㈱ is both FA 58 and 87 8A: the selected one is the one the command gets, as far as the
  // user left the offered text unedited.
  void anOfferedTextKeepsItsOwnBytes_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("result");
    const QString offered = fromSjis("\xFA\x58");
    QTest::newRow("delete phrase")
        << QStringLiteral("I1") << offered << QByteArray("ab\r\n\x87\x8A\r\n");
    // 'b' typed after the offered text makes the phrase three bytes long, which deletes it from
    // the first line. The second line holds the other encoding and is untouched.
    QTest::newRow("delete phrase, typed after it")
        << QStringLiteral("Mstringreplace") << offered + u'b' << QByteArray("a\r\n\x87\x8A\r\n");
    // Only the line holding the selected bytes is deleted. The line with the other encoding stays.
    QTest::newRow("delete lines") << QStringLiteral("G1") << offered << QByteArray("\x87\x8A\r\n");
  }
  void anOfferedTextKeepsItsOwnBytes() {
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QByteArray, result);
    // The first line holds one encoding of the character and the second line the other. The
    // selection at offset 1 takes the first line's two bytes.
    start(
        "a\xFA\x58"
        "b\r\n\x87\x8A\r\n");
    f.doc().SetSelection(1, 2);
    f.prompts.inputs.push_back(typed);
    f.trigger(item.toUtf8().constData());
    // section 2 of the recorded prompt is its initial value, the text that was offered.
    QCOMPARE(f.prompts.asked.value(0).section(u'|', 2), fromSjis("\xFA\x58"));
    QCOMPARE(f.text(), result);
  }

  // On an empty document neither command asks anything, and the caption keeps its default.
  void emptyDocumentAsksNothingForTheSearchLines() {
    for (const char* item : {"Mdeleteline1", "Mpickupline1"}) {
      f.trigger(item);
      QCOMPARE(f.prompts.asked, QStringList());
      QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo2"));
    }
  }

  void newDocumentGetsTheMarkerAlone() {
    f.setText("a\r\nb\r\n");
    // With this title, the caption gets the marker without a file name.
    f.form->SetTitleFile(QStringLiteral("新規文書"));
    // 'zz' matches no line, so the text stays as it was.
    f.prompts.inputs.push_back(QStringLiteral("zz"));
    f.trigger("Mdeleteline1");
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － （行削除）"));
    QCOMPARE(f.text(), QByteArray("a\r\nb\r\n"));
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));  // set after OK even when nothing went
  }
};

QTEST_MAIN(ListCommandsTest)
#include "list_commands_test.moc"
