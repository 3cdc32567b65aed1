// The line building commands in the window: the questions each menu item asks, in order, with
// the column dialog reduced to its first field; Cancel at any of them changes nothing; the
// refusals through the error report; the line copy store and the enabling of "行貼り付け".
#include "form_fixture.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace {

// Only the first field's value is kept, and the second row is reduced to a flag, since these
// commands answer only the first field.
QString describe(const ColumnDialogRequest& r) {
  return QStringList{r.caption, r.firstLabel, QString::number(r.first),
                     r.secondRow ? QStringLiteral("second row") : QStringLiteral("-")}
      .join(u'|');
}

// The document used by most tests is 'abcdef' and then an unterminated 'xy', so a result shows
// whether a command adds the final CRLF.
const QByteArray kDocument = "abcdef\r\nxy";

}  // namespace

class LineBuildingCommandsTest : public QObject {
  Q_OBJECT

  FormFixture f;

  // Called before each attempt, so every cancel round starts from kDocument with an empty changed
  // panel. The caret at offset 2 is what the column dialogs offer as 3.
  void start() {
    f.setText(kDocument);
    f.doc().SetSelStart(2);  // column 3 of the first line
    f.form->UpdateCaretPanels();
  }

 private slots:
  void init() { f.create(); }
  void cleanup() { f.destroy(); }

  void questionsInOrderAndCancelAtEachChangesNothing_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("typed");  // the input boxes' answers, in order
    QTest::addColumn<QStringList>("asked");  // "caption|prompt|initial" of each input box
    QTest::addColumn<QString>("column");     // the column dialog, or empty when none
    QTest::addColumn<QString>("columnTyped");
    QTest::addColumn<QByteArray>("result");

    const QString text = QStringLiteral("挿入する文字を入力して下さい");
    // With format X0 and start 9, the number grows from one digit to two, giving X9 and X10, each
    // prefixed with a space to its line.
    QTest::newRow("serial numbers") << "Mrenban" << QStringList{"X0", "9"}
                                    << QStringList{"連番の書式入力|書式:(文字)+数字 例) X0000|",
                                                   "連番の初期数値|初期数値 例) 1|"}
                                    << ""
                                    << "" << QByteArray("X9 abcdef\r\nX10 xy");
    // At column 4 the line splits once after 'abcd', because 'ef' is shorter. 'xy' stays whole,
    // and each line gets a CRLF.
    QTest::newRow("break at a column") << "MinsertCRLF" << QStringList{} << QStringList{}
                                       << "指定位置で改行|何桁目から(1-9999)|3|-"
                                       << "4" << QByteArray("abcd\r\nef\r\nxy\r\n");
    // Breaks repeat every n columns: 2 gives ab, cd, ef. 'xy' is exactly 2 long and gets no empty
    // line after it.
    QTest::newRow("break at a column, break menu")
        << "G2" << QStringList{} << QStringList{} << "指定位置で改行|何桁目から(1-9999)|3|-"
        << "2" << QByteArray("ab\r\ncd\r\nef\r\nxy\r\n");
    QTest::newRow("text and break") << "MinsertChr" << QStringList{"-"}
                                    << QStringList{"指定桁位置に文字＋改行を挿入|" + text + u'|'}
                                    << "指定桁位置に文字＋改行を挿入|何桁目から(1-9999)|3|-"
                                    << "4" << QByteArray("abcd-\r\nef\r\nxy\r\n");
    QTest::newRow("text and break, break menu")
        << "Y1" << QStringList{"+"} << QStringList{"指定桁位置に文字＋改行を挿入|" + text + u'|'}
        << "指定桁位置に文字＋改行を挿入|何桁目から(1-9999)|3|-"
        << "3" << QByteArray("abc+\r\ndef\r\nxy\r\n");
    // Column 1 puts the typed text in front of every line, 'xy' included.
    QTest::newRow("insert text") << "MinsertChara" << QStringList{"X"}
                                 << QStringList{"指定桁位置に文字を挿入|" + text + u'|'}
                                 << "指定桁位置に文字を挿入|何桁目から(1-9999)|3|-"
                                 << "1" << QByteArray("Xabcdef\r\nXxy\r\n");
    // The typed 'C' finds the lowercase 'c', and the result carries the typed 'C'. No final CRLF
    // is added here.
    QTest::newRow("break before")
        << "N17" << QStringList{"C"}
        << QStringList{"指定文字の前に改行を挿入|改行を入れる後の文字を入力して下さい|"} << ""
        << "" << QByteArray("ab\r\nCdef\r\nxy");
    QTest::newRow("break after")
        << "N16" << QStringList{"C"}
        << QStringList{"指定文字の後に改行を挿入|改行を入れる前の文字を入力して下さい|"} << ""
        << "" << QByteArray("abC\r\ndef\r\nxy");
    // Two lines make one record: each line is quoted and the lines are joined by commas.
    QTest::newRow("records in double quotes")
        << "MlineCSVa" << QStringList{"2"} << QStringList{"行->CSVデータ変換|１レコードの行数|"}
        << ""
        << "" << QByteArray("\"abcdef\",\"xy\"\r\n");
    // The typed hex 3B becomes the delimiter ';' between the two lines of the record.
    QTest::newRow("records, hexadecimal delimiter")
        << "MlineCSVh" << QStringList{"3B", "2"}
        << QStringList{"行->CSVデータ変換|１６進区切り文字(01-FF)|",
                       "行->CSVデータ変換|１レコードの行数|"}
        << ""
        << "" << QByteArray("abcdef;xy\r\n");
    // A delimiter of several characters is used as typed, and a record size of -2 still gives one
    // two-line record.
    QTest::newRow("records, typed delimiter")
        << "MlineCSVg" << QStringList{" / ", "-2"}
        << QStringList{"行->CSVデータ変換|区切り文字|", "行->CSVデータ変換|１レコードの行数|"} << ""
        << "" << QByteArray("abcdef / xy\r\n");
  }
  void questionsInOrderAndCancelAtEachChangesNothing() {
    QFETCH(QString, item);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, asked);
    QFETCH(QString, column);
    QFETCH(QString, columnTyped);
    QFETCH(QByteArray, result);
    const QByteArray name = item.toUtf8();
    // There is one cancel round per question. Mrenban has two input boxes and no column dialog, so
    // its rounds cancel at the first box, then at the second. MinsertChr cancels at its input box,
    // then at the column dialog.
    const qsizetype steps = typed.size() + (column.isEmpty() ? 0 : 1);
    for (qsizetype cancelAt = 0; cancelAt < steps; ++cancelAt) {
      start();
      // Answers to the questions before the cancelled one are queued, then nullopt. Once cancelAt
      // passes the input boxes, the Cancel goes to the column dialog instead.
      for (qsizetype i = 0; i < cancelAt && i < typed.size(); ++i)
        f.prompts.inputs.push_back(typed[i]);
      if (cancelAt < typed.size()) {
        f.prompts.inputs.push_back(std::nullopt);
      } else {
        f.prompts.columnAnswers.push_back(std::nullopt);
      }
      f.trigger(name.constData());
      QVERIFY(f.prompts.inputs.empty());  // every question up to the cancelled one was asked
      QVERIFY(f.prompts.columnAnswers.empty());
      QCOMPARE(f.text(), kDocument);
      QCOMPARE(f.panel(2), QString());
      QCOMPARE(f.prompts.unexpected, 0);
    }

    start();
    // The cancel rounds left their records behind. Clearing them means only the full run's
    // questions are compared.
    f.prompts.asked.clear();
    f.prompts.columnDialogs.clear();
    for (const QString& answer : typed) f.prompts.inputs.push_back(answer);
    if (!column.isEmpty()) f.prompts.columnAnswers.push_back(QStringList{columnTyped});
    f.trigger(name.constData());
    QCOMPARE(f.prompts.asked, asked);
    QCOMPARE(f.prompts.columnDialogs.size(), column.isEmpty() ? 0 : 1);
    if (!column.isEmpty()) QCOMPARE(describe(f.prompts.columnDialogs.front()), column);
    QCOMPARE(f.text(), result);
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    QCOMPARE(f.prompts.errors, QStringList());
    QCOMPARE(f.prompts.unexpected, 0);
  }

  // The hex delimiter report quotes the typed text with '$' in front. An empty record size counts
  // as 0. '7 ' is refused because of its trailing space.
  void refusalsReportAndChangeNothing_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("error");
    QTest::newRow("hexadecimal delimiter")
        << "MlineCSVh" << QStringList{"ZZ"} << 1 << "'$ZZ' は整数ではありません.";
    QTest::newRow("record size 0") << "MlineCSVc" << QStringList{""} << 1
                                   << "１レコードの行数は 0 以外の整数を入力して下さい.";
    QTest::newRow("serial start") << "Mrenban" << QStringList{"X", "7 "} << 2
                                  << "'7 ' は整数ではありません.";
  }
  void refusalsReportAndChangeNothing() {
    QFETCH(QString, item);
    QFETCH(QStringList, typed);
    QFETCH(int, asked);
    QFETCH(QString, error);
    start();
    for (const QString& answer : typed) f.prompts.inputs.push_back(answer);
    f.trigger(item.toUtf8().constData());
    // The number of questions asked shows the command stopped at the refused answer, before any
    // later question.
    QCOMPARE(f.prompts.asked.size(), asked);
    QCOMPARE(f.prompts.errors, QStringList{error});
    QCOMPARE(f.text(), kDocument);
    QCOMPARE(f.panel(2), QString());
  }

  void lineNumbersAskNothingAndRestoreWordWrap() {
    start();
    // Word wrap is switched on first if needed, because the check is that numbering leaves it on
    // afterwards.
    if (!f.form->RichEdit1->wordWrap()) f.trigger("Mwordwrap");
    QVERIFY(f.form->RichEdit1->wordWrap());
    // Each line gets ',' and its 1-based number on the right, and the last line gains a CRLF.
    f.trigger("MlinenoaddRightc1");
    QCOMPARE(f.text(), QByteArray("abcdef,1\r\nxy,2\r\n"));
    QVERIFY(f.form->RichEdit1->wordWrap());
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    QVERIFY(f.prompts.asked.isEmpty());
  }

  void copiedLineIsPastedAboveTheCaretLineAndEnablesPasting() {
    f.setText("1\r\n2\r\n\r\n3\r\n");
    // openEditMenu emits aboutToShow, and that is when the enabling of Mlinepast is refreshed.
    // Nothing has been copied yet, so it starts disabled.
    f.openEditMenu();
    QVERIFY(!f.action("Mlinepast")->isEnabled());

    f.doc().SetSelStart(8);  // line 4
    f.trigger("Mlinecopy");
    QCOMPARE(f.session().CopiedLine, std::string("3"));
    QCOMPARE(f.text(), QByteArray("1\r\n2\r\n\r\n3\r\n"));
    f.openEditMenu();
    QVERIFY(f.action("Mlinepast")->isEnabled());

    f.doc().SetSelStart(0);
    // The copied line goes in above the caret line, and the copy store keeps it for further
    // pastes.
    f.trigger("Mlinepast");
    QCOMPARE(f.text(), QByteArray("3\r\n1\r\n2\r\n\r\n3\r\n"));
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));

    f.doc().SetSelStart(4);  // line 2, "1"
    // The caret line is duplicated in place without touching the copy store, which still holds
    // '3'.
    f.trigger("Mupperlinecopy");
    QCOMPARE(f.text(), QByteArray("3\r\n1\r\n1\r\n2\r\n\r\n3\r\n"));
    QCOMPARE(f.session().CopiedLine, std::string("3"));

    // Offset 12 is the empty line. Copying it disables pasting again.
    f.doc().SetSelStart(12);  // the empty line
    f.trigger("Mlinecopy");
    f.openEditMenu();
    QVERIFY(!f.action("Mlinepast")->isEnabled());
    QCOMPARE(f.prompts.unexpected, 0);
  }

  // Ascending order ignores case (A, a2, b, B1) and descending mirrors it. Mreverse1 reverses the
  // characters within each line, not the order of the lines.
  void sortAndReverseAskNothing() {
    f.setText("b\r\nA\r\na2\r\nB1");
    f.trigger("MLineSortU1");
    QCOMPARE(f.text(), QByteArray("A\r\na2\r\nb\r\nB1\r\n"));
    f.trigger("MLineSortD1");
    QCOMPARE(f.text(), QByteArray("B1\r\nb\r\na2\r\nA\r\n"));
    f.trigger("Mreverse1");
    QCOMPARE(f.text(), QByteArray("1B\r\nb\r\n2a\r\nA\r\n"));
    f.setText("a\tb");
    f.trigger("Mtabtounderscore1");
    QCOMPARE(f.text(), QByteArray("a_b\r\n"));
    QVERIFY(f.prompts.asked.isEmpty());
    QCOMPARE(f.prompts.unexpected, 0);
  }
};

QTEST_MAIN(LineBuildingCommandsTest)
#include "line_building_commands_test.moc"
