// The repeated-line, repeated-item, one-line and column commands in the window: what they ask,
// that Cancel changes nothing, and which of them set the changed marker.
#include "form_fixture.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace {

// A request as one line, so that a failing comparison prints all of it.
QString describe(const ColumnDialogRequest& r) {
  // Any field the dialog does not show becomes '-': the first value when firstField is false, and
  // the second label and value when secondRow is false. A dialog with no first field reads
  // 'caption|label|-|label2|3'.
  return QStringList{r.caption, r.firstLabel,
                     r.firstField ? QString::number(r.first) : QStringLiteral("-"),
                     r.secondRow ? r.secondLabel : QStringLiteral("-"),
                     r.secondRow ? QString::number(r.second) : QStringLiteral("-")}
      .join(u'|');
}

}  // namespace

// init gives every row and slot a fresh window, so the recorded dialogs and answers start empty.
class LineAndColumnCommandsTest : public QObject {
  Q_OBJECT

  FormFixture f;

 private slots:
  void init() { f.create(); }
  void cleanup() { f.destroy(); }

  // typed holds the answers to the dialog's fields in order, and the line-end delete has only one
  // field. The offered 2 and 3 come from selection start 9 and length 3 on the second line. With
  // column 0 typed, delete leaves each line whole while extract keeps 'ab'. All three runs end the
  // last line with CRLF.
  void columnDialogsOfferCaretAndSelectionAndCancelChangesNothing_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("delete") << "ToolButton10"
                            << "桁削除|何桁目から(1-9999)|2|何文字分(1-9999)|3"
                            << QStringList{"0", "2"} << QByteArray("abcdef\r\nabcdef\r\n");
    QTest::newRow("extract") << "Mcolumncopy"
                             << "桁抽出|何桁目から(1-9999)|2|何文字分(1-9999)|3"
                             << QStringList{"0", "2"} << QByteArray("ab\r\nab\r\n");
    QTest::newRow("delete at line ends") << "Mcolumndelete2"
                                         << "行末から桁削除|半角の文字数|-|何文字分(1-9999)|3"
                                         << QStringList{"2"} << QByteArray("abcd\r\nabcd\r\n");
  }
  void columnDialogsOfferCaretAndSelectionAndCancelChangesNothing() {
    QFETCH(QString, item);
    QFETCH(QString, request);
    QFETCH(QStringList, typed);
    QFETCH(QByteArray, result);
    f.setText("abcdef\r\nabcdef");
    f.doc().SetSelection(9, 3);  // column 2 of the second line
    // A file title and fresh caret panels set the baseline caption and an empty changed panel, so
    // the checks after Cancel can see any change.
    f.form->SetTitleFile(QStringLiteral("a.txt"));
    f.form->UpdateCaretPanels();

    // nullopt answers the single column dialog as Cancel. The second trigger below then gets real
    // answers.
    f.prompts.columnAnswers.push_back(std::nullopt);
    f.trigger(item.toUtf8().constData());
    QCOMPARE(f.prompts.columnDialogs.size(), 1);
    QCOMPARE(describe(f.prompts.columnDialogs.front()), request);
    QCOMPARE(f.text(), QByteArray("abcdef\r\nabcdef"));
    QCOMPARE(f.panel(2), QString());
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － a.txt"));

    // The second run reuses the same window. Only its text and changed marker are checked, since
    // the request was already compared.
    f.prompts.columnAnswers.push_back(typed);
    f.trigger(item.toUtf8().constData());
    QCOMPARE(f.text(), result);
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    QCOMPARE(f.prompts.unexpected, 0);
  }

  // Even with nothing to act on, the commands still ask and set the changed marker. With no caret
  // column or selection, K1 offers 1 and 0.
  void emptyDocumentAsksAndIsMarkedChanged() {
    f.prompts.columnAnswers.push_back(QStringList{"1", "1"});
    f.trigger("K1");
    QCOMPARE(describe(f.prompts.columnDialogs.value(0)),
             QStringLiteral("桁削除|何桁目から(1-9999)|1|何文字分(1-9999)|0"));
    QCOMPARE(f.text(), QByteArray());
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));

    // A new window, so the changed marker and the recorded prompts from K1 are gone before N31
    // runs.
    f.destroy();
    f.create();
    f.prompts.inputs.push_back(QStringLiteral("3"));
    f.trigger("N31");
    QCOMPARE(f.prompts.asked,
             QStringList{QStringLiteral("同じ項目削除|項目：行頭からの桁数(半角での桁数)|1")});
    QCOMPARE(f.text(), QByteArray());
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
  }

  // The caret at offset 4 sits after 'A001', so the dialog offers column 5.
  void repeatedItemsOffersTheCaretColumnAndReportsUnreadableAnswers() {
    f.setText("A001,x\r\nA001,y\r\nA002,z\r\n");
    f.doc().SetSelStart(4);
    f.form->UpdateCaretPanels();
    // A non-integer answer is reported and leaves the text and the marker untouched.
    f.prompts.inputs.push_back(QStringLiteral("abc"));
    f.trigger("Mopacdelete");
    QCOMPARE(f.prompts.asked.value(0),
             QStringLiteral("同じ項目削除|項目：行頭からの桁数(半角での桁数)|5"));
    QCOMPARE(f.prompts.errors, QStringList{QStringLiteral("'abc' は整数ではありません.")});
    QCOMPARE(f.text(), QByteArray("A001,x\r\nA001,y\r\nA002,z\r\n"));
    QCOMPARE(f.panel(2), QString());

    // Cancel at the input box also changes nothing.
    f.prompts.inputs.push_back(std::nullopt);
    f.trigger("N31");
    QCOMPARE(f.text(), QByteArray("A001,x\r\nA001,y\r\nA002,z\r\n"));
    QCOMPARE(f.panel(2), QString());

    // Column 5 makes the item 'A001,'. The second line repeats the first one's item and is
    // removed, while 'A002,' differs and stays.
    f.prompts.inputs.push_back(QStringLiteral("5"));
    f.trigger("N31");
    QCOMPARE(f.text(), QByteArray("A001,x\r\nA002,z\r\n"));
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
  }

  // Neither asks nor marks the change itself: the marker comes from the caret panels.
  void oneLineAndRepeatedLinesAskNothing() {
    f.setText("a\r\nb\r\nb\r\nc");
    // The caret is on the first 'b' line. The first command removes the repeated 'b', and O1 then
    // finds nothing more to remove. Unlike the column commands, no CRLF is added after 'c'.
    f.doc().SetSelStart(3);
    f.trigger("ToolButton12");
    QCOMPARE(f.text(), QByteArray("a\r\nb\r\nc"));
    f.trigger("O1");
    QCOMPARE(f.text(), QByteArray("a\r\nb\r\nc"));
    f.setText("a\r\na\r\n");
    f.trigger("ToolButton14");
    QCOMPARE(f.text(), QByteArray("a\r\n"));
    QVERIFY(f.prompts.asked.isEmpty());
    QVERIFY(f.prompts.columnDialogs.isEmpty());
    QCOMPARE(f.prompts.unexpected, 0);
  }
};

QTEST_MAIN(LineAndColumnCommandsTest)
#include "line_and_column_commands_test.moc"
