// Find, replace, navigation, marks and the character count in the window: the real menu
// actions, the dialogs answered by the scripted prompts, the status panels and captions.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "app/dialogs/bulk_replace_dialog.h"
#include "app/dialogs/find_dialog.h"
#include "app/platform/sjis_qstring.h"
#include "core/ini_file.h"
#include "form_fixture.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace {

// Scripted find-dialog answer: the caller sets the text, the whole-word flag and the upward flag,
// and the third field is always false. The regex tests build their five-field answers directly.
FindDialogAnswer findAnswer(const QByteArray& text, bool wholeWord = false, bool up = false) {
  return {text, wholeWord, false, up};
}

QByteArray numberedLines(int count) {
  QByteArray text;
  for (int i = 1; i <= count; ++i) text += "line " + QByteArray::number(i) + "\r\n";
  return text;
}

}  // namespace

class SearchCommandsTest : public QObject {
  Q_OBJECT

  FormFixture f;

  // The document's selection as start and length, which is how every Range{start, length} below is
  // read. Range{4, 3}, for example, is the second abc of "abc abc".
  Range selection() { return f.doc().Selection(); }

 private slots:
  // Qt Test calls init before and cleanup after each test function and each data row, so every row
  // starts from a freshly created form.
  void init() { f.create(); }
  void cleanup() { f.destroy(); }

  // Each row gives an action's object name, its menu caption with the mnemonic, its shortcut as
  // QKeySequence::toString prints it (empty for none), and its status-bar hint.
  void itemsShowTheirCaptionsShortcutsAndHints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("hint");
    QTest::newRow("Mserch") << "Mserch"
                            << "検索(&F).."
                            << "Ctrl+F"
                            << "検索します。";
    QTest::newRow("MserchNext") << "MserchNext"
                                << "下へ検索(&N)"
                                << "F3"
                                << "下へ検索します。";
    QTest::newRow("Mserchnextup1") << "Mserchnextup1"
                                   << "上へ検索(&U)"
                                   << "Shift+F3"
                                   << "上へ検索します。";
    QTest::newRow("Mreplace1") << "Mreplace1"
                               << "置換(&R)"
                               << "Ctrl+R"
                               << "テキストを置換します。";
    QTest::newRow("Mjump") << "Mjump"
                           << "←指定行へ移動(&J)"
                           << ""
                           << "指定行へｼﾞｬﾝﾌﾟします。";
    QTest::newRow("ToolButton11") << "ToolButton11"
                                  << "置換"
                                  << ""
                                  << "置換します。";
  }
  void itemsShowTheirCaptionsShortcutsAndHints() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(QString, hint);
    QAction* a = f.action(name.toUtf8().constData());
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut().toString(), shortcut);
    QCOMPARE(a->statusTip(), hint);
    // All six are enabled on the empty document that init leaves, even though the empty-document
    // test shows the find commands then open nothing.
    QVERIFY(a->isEnabled());
  }

  void findThenRepeatDownUntilNothingIsLeft() {
    f.setText("abc abc");
    f.prompts.finds.push_back(findAnswer("abc"));
    f.trigger("Mserch");
    // The first find selects the match at 0, and F3 then moves to the one at 4.
    QCOMPARE(selection(), (Range{0, 3}));
    f.trigger("MserchNext");
    QCOMPARE(selection(), (Range{4, 3}));
    // The third F3 finds nothing past 4, so the selection stays. A single information prompt is
    // raised, its caption and message joined by a bar.
    f.trigger("MserchNext");
    QCOMPARE(selection(), (Range{4, 3}));
    QCOMPARE(f.prompts.asked, QStringList{QStringLiteral("情報|abc 見つかりませんでした")});
    // Shift+F3 searches back from the match at 4 to the one at 0.
    f.trigger("Mserchnextup1");
    QCOMPARE(selection(), (Range{0, 3}));
    // Panel 2 stays empty because finding never marks the document changed; after the replace
    // commands below it reads " 変更 ".
    QCOMPARE(f.panel(2), QString());
    QCOMPARE(f.prompts.unexpected, 0);
  }

  void findDialogOffersTheSelectionAndRunsTheChosenDirection() {
    // The selection 10..13 is the last foo. ToolButton4 opens the same find dialog, which is
    // offered that text and the settings file. The answer asks for whole words and upward, so the
    // search from 10 goes back to foo at 2. The whole-word choice then stays in the session for
    // later repeats.
    f.setText("x foo abc foo");
    f.doc().SetSelection(10, 3);
    f.prompts.finds.push_back(findAnswer("foo", true, true));
    f.trigger("ToolButton4");
    QCOMPARE(f.prompts.findDialogs.value(0).selected, QByteArray("foo"));
    QCOMPARE(f.prompts.findDialogs.value(0).settingsFile, f.settingsFile());
    QCOMPARE(selection(), (Range{2, 3}));
    QVERIFY(f.session().find.wholeWord);
  }

  // With 正規表現 ticked the find text is a regular expression, for F3 and Shift+F3 too.
  void findByRegexThenRepeatBothWays() {
    // The positions are a0 '1'1 space2 b3 '2'4 '2'5 CR6 LF7 c8 '3'9, so the matches going down are
    // 1+1, 4+2 and 9+1. Shift+F3 from 9 then selects (5, 1): the upward search takes the match
    // that starts nearest before the caret, which is the lone second 2, not the run starting at 4.
    f.setText("a1 b22\r\nc3");
    f.prompts.finds.push_back(FindDialogAnswer{"[0-9]+", false, true, false, true});
    f.trigger("Mserch");
    QCOMPARE(selection(), (Range{1, 1}));
    f.trigger("MserchNext");
    QCOMPARE(selection(), (Range{4, 2}));
    f.trigger("MserchNext");
    QCOMPARE(selection(), (Range{9, 1}));
    f.trigger("MserchNext");
    // The fourth F3 finds nothing past 9, and the message names the pattern as typed.
    QCOMPARE(f.prompts.asked, QStringList{QStringLiteral("情報|[0-9]+ 見つかりませんでした")});
    f.trigger("Mserchnextup1");
    QCOMPARE(selection(), (Range{5, 1}));
    QCOMPARE(f.panel(2), QString());
  }

  // "a(b" leaves a group unclosed. One error is raised with the fixed prefix, and the caret at 1
  // does not move.
  void findByABadRegexReportsItAndStaysPut() {
    f.setText("abc");
    f.doc().SetSelStart(1);
    f.prompts.finds.push_back(FindDialogAnswer{"a(b", false, false, false, true});
    f.trigger("Mserch");
    QCOMPARE(f.prompts.errors.size(), 1);
    QVERIFY(f.prompts.errors.front().startsWith(QStringLiteral("正規表現に誤りがあります: ")));
    QCOMPARE(selection(), (Range{1, 0}));
  }

  // With no text searched for yet, F3 opens the find dialog instead of repeating. std::nullopt
  // answers Cancel, after which the caret stays at 1 and the session keeps no find text.
  void repeatBeforeAnyFindOpensTheDialogAndCancelChangesNothing() {
    f.setText("abc");
    f.doc().SetSelStart(1);
    f.prompts.finds.push_back(std::nullopt);
    f.trigger("MserchNext");
    QCOMPARE(f.prompts.findDialogs.size(), 1);
    QCOMPARE(selection(), (Range{1, 0}));
    QVERIFY(f.session().find.text.empty());
  }

  // On the empty document from init, neither command opens a dialog or raises any prompt, so
  // nothing has to be queued.
  void emptyDocumentOpensNoDialog() {
    f.trigger("Mserch");
    f.trigger("MserchNext");
    QCOMPARE(f.prompts.findDialogs.size(), 0);
    QVERIFY(f.prompts.asked.isEmpty());
  }

  void aMatchFarDownIsBroughtIntoView() {
    // The 300 numbered lines take indexes 0 to 299, so "target" starts line index 300.
    f.setText(numberedLines(300) + "target\r\n");
    f.prompts.finds.push_back(findAnswer("target"));
    f.trigger("Mserch");
    // With -1, LineFromChar reports the caret's line, which the find moved to 300.
    const int caretLine = f.doc().LineFromChar(-1);
    QCOMPARE(caretLine, 300);
    // The view has scrolled: the first visible line has left 0 but is not past the caret's line.
    // This keeps the match on screen without fixing where in the view it lands.
    QVERIFY(f.doc().FirstVisibleLine() > 0);
    QVERIFY(f.doc().FirstVisibleLine() <= caretLine);
  }

  // ‹a1 a2›: Find Next, Replace, Replace, and a last Find Next that finds nothing.
  void replaceDialogButtonSequence() {
    f.setText("a1 a2");
    // The positions are a0 '1'1 space2 a3 '2'4. The caret at 4 is past both a's, yet Find Next
    // below still selects the one at 0.
    f.doc().SetSelStart(4);
    f.trigger("Mreplace1");
    QCOMPARE(f.prompts.replaceDialogs.size(), 1);
    const ReplaceDialogValues values{"a", "b", false, false};
    f.prompts.press(ReplaceButton::FindNext, values);
    QCOMPARE(selection(), (Range{0, 1}));
    // Replace changes the selected a and at once selects the next match, at 3.
    f.prompts.press(ReplaceButton::Replace, values);
    QCOMPARE(f.text(), QByteArray("b1 a2"));
    QCOMPARE(selection(), (Range{3, 1}));
    // The second Replace changes the a at 3, finds no further a and reports so, and panel 2 marks
    // the document changed.
    f.prompts.press(ReplaceButton::Replace, values);
    QCOMPARE(f.text(), QByteArray("b1 b2"));
    QCOMPARE(f.prompts.asked, QStringList{QStringLiteral("情報|見つかりませんでした！")});
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
  }

  // The replace dialog with 正規表現 ticked: Find Next, Replace with a group, Replace All.
  void replaceDialogByRegex() {
    // Both pairs are a letter followed by digits. Group 2 holds the digits and group 1 the letter,
    // so "\2\1" swaps them.
    f.setText("a1 b22\r\nC3");
    f.trigger("Mreplace1");
    // The fifth value ticks 正規表現. The fourth, match case, is false, which lets the uppercase C3
    // match in Replace All below.
    const ReplaceDialogValues values{"([a-z])([0-9]+)", "\\2\\1", false, false, true};
    f.prompts.press(ReplaceButton::FindNext, values);
    QCOMPARE(selection(), (Range{0, 2}));
    // After a1 becomes 1a, the next match selected is b22 at 3, length 3.
    f.prompts.press(ReplaceButton::Replace, values);
    QCOMPARE(f.text(), QByteArray("1a b22\r\nC3"));
    QCOMPARE(selection(), (Range{3, 3}));
    f.prompts.press(ReplaceButton::ReplaceAll, values);  // case ignored: C3 too
    QCOMPARE(f.text(), QByteArray("1a 22b\r\n3C"));
    // Replace All counts only b22 and C3, because 1a no longer has a letter followed by digits.
    QCOMPARE(f.prompts.asked, QStringList{QStringLiteral("情報|2 個置換！")});
    f.prompts.asked.clear();
    // Clearing the modified flag and refreshing the panels lets the next check show that a Replace
    // All with no match neither prompts nor marks the document changed.
    f.doc().SetModified(false);
    f.form->UpdateCaretPanels();
    f.prompts.press(ReplaceButton::ReplaceAll, {"z+", "x", false, true, true});
    QCOMPARE(f.prompts.asked, QStringList{});
    QCOMPARE(f.panel(2), QString());
  }

  void replaceWithNothingFoundLeavesTheSelection() {
    f.setText("xyz");
    // The selected "xy" is offered as the find text. A Replace with "q" then searches, finds no q,
    // and leaves the text as it was.
    f.doc().SetSelection(0, 2);
    f.trigger("Mreplace1");
    QCOMPARE(f.prompts.replaceDialogs.value(0).values.find, QByteArray("xy"));
    f.prompts.press(ReplaceButton::Replace, {"q", "r", false, false});
    QCOMPARE(f.text(), QByteArray("xyz"));
    QCOMPARE(f.prompts.asked, QStringList{QStringLiteral("情報|見つかりませんでした！")});
  }

  void replaceAllCountsWithTheDialogsOptions_data() {
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QStringList>("asked");
    // In "AB ab abc" the search for ab with case ignored replaces all three: AB, ab and the ab
    // inside abc. With whole words and case kept, only the lone ab goes.
    QTest::newRow("case ignored") << false << false << QByteArray("x x xc")
                                  << QStringList{QStringLiteral("情報|3 個置換！")};
    QTest::newRow("whole words, case kept")
        << true << true << QByteArray("AB x abc") << QStringList{QStringLiteral("情報|1 個置換！")};
    QTest::newRow("nothing found") << true << true << QByteArray("AB ab abc") << QStringList{};
  }
  void replaceAllCountsWithTheDialogsOptions() {
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    QFETCH(QByteArray, result);
    QFETCH(QStringList, asked);
    f.setText("AB ab abc");
    f.trigger("Mreplace1");
    // The nothing-found row searches for zz instead, so no prompt is raised at all, not even a
    // zero count.
    const QByteArray find = QTest::currentDataTag() == QByteArray("nothing found") ? "zz" : "ab";
    f.prompts.press(ReplaceButton::ReplaceAll, {find, "x", wholeWord, matchCase});
    QCOMPARE(f.text(), result);
    QCOMPARE(f.prompts.asked, asked);
    // Opened again after Replace All, the caret goes to the start.
    f.doc().SetSelStart(3);
    f.trigger("Mreplace1");
    QCOMPARE(selection(), (Range{0, 0}));
  }

  void replaceAllOfTheMenuUsesTheTwoTexts() {
    // The menu's Replace All asks for two texts through the replace-texts dialog, which is offered
    // the selected ab. The plain form requests no fold value. All three ab in "abab ab" become x,
    // giving "xx x".
    f.setText("abab ab");
    f.doc().SetSelection(0, 2);
    f.prompts.replaceTexts.push_back(QList<QByteArray>{"ab", "x"});
    f.trigger("Mreplaceall");
    const ReplaceTextsRequest request = f.prompts.replaceTextsDialogs.value(0);
    QCOMPARE(request.caption, QStringLiteral("一括置換"));
    QCOMPARE(request.find, QByteArray("ab"));
    QVERIFY(!request.fold);
    QCOMPARE(f.text(), QByteArray("xx x"));
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
  }

  void replaceAllOfTheMenuCancelledChangesNothing() {
    f.setText("abab ab");
    // The panels are refreshed first, so the empty panel 2 afterwards shows that the cancelled
    // command left the document unmarked.
    f.form->UpdateCaretPanels();
    f.prompts.replaceTexts.push_back(std::nullopt);
    f.trigger("Mreplaceall");
    QCOMPARE(f.text(), QByteArray("abab ab"));
    QCOMPARE(f.panel(2), QString());
  }

  // The regular-expression form of TForm25, 文字の同一視 ticked or not; "ＡＢ" is ‹AB› in full
  // width.
  void replaceRegexAsksItsDialogAndCounts_data() {
    QTest::addColumn<QByteArray>("fold");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("count");
    // The pattern "(a)b(\d)" with the replacement "\2&" puts the digit before the whole match, so
    // ab1 becomes 1ab1. With folding, the uppercase AB2 matches too and becomes 2AB2, a count of
    // 2. Plain byte matching leaves AB2, a count of 1. The full-width pair is followed by CR, not
    // a digit, so neither row changes it.
    QTest::newRow("folded") << QByteArray("1") << QByteArray("1ab1 \x82\x60\x82\x61\r\n2AB2")
                            << QStringLiteral("情報|2 個置換！");
    QTest::newRow("bytes") << QByteArray("0") << QByteArray("1ab1 \x82\x60\x82\x61\r\nAB2")
                           << QStringLiteral("情報|1 個置換！");
  }
  void replaceRegexAsksItsDialogAndCounts() {
    QFETCH(QByteArray, fold);
    QFETCH(QByteArray, result);
    QFETCH(QString, count);
    f.setText("ab1 \x82\x60\x82\x61\r\nAB2");
    f.doc().SetSelection(0, 2);
    // The third text answers 文字の同一視, with "1" ticked and "0" not.
    f.prompts.replaceTexts.push_back(QList<QByteArray>{"(a)b(\\d)", "\\2&", fold});
    f.trigger("Mreplaceregex");
    const ReplaceTextsRequest request = f.prompts.replaceTextsDialogs.value(0);
    QCOMPARE(request.caption, QStringLiteral("一括置換－正規表現"));
    QCOMPARE(request.find, QByteArray("ab"));
    // The regex form is always offered with fold ticked, whatever the answer then sets.
    QCOMPARE(request.fold, std::optional<bool>(true));
    QCOMPARE(f.prompts.asked, QStringList{count});
    QCOMPARE(f.text(), result);
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
  }

  void replaceRegexWithABadPatternChangesNothing() {
    f.setText("abc");
    // "a(b" again: one error is raised and the text stays as it was.
    f.prompts.replaceTexts.push_back(QList<QByteArray>{"a(b", "x", "1"});
    f.trigger("Mreplaceregex");
    QCOMPARE(f.text(), QByteArray("abc"));
    QCOMPARE(f.prompts.errors.size(), 1);
    QVERIFY(f.prompts.errors.front().startsWith(QStringLiteral("正規表現に誤りがあります: ")));
  }

  void jumpToATypedLine_data() {
    // Typed numbers count from 1, so 5 lands on line index 4. 999 ends on index 9, the last
    // numbered line, not the empty one after it. 0, negatives and text that is not a number all go
    // to index 0.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");
    QTest::newRow("5") << QStringLiteral("5") << 4;
    QTest::newRow("beyond the end") << QStringLiteral("999") << 9;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("negative") << QStringLiteral("-3") << 0;
    QTest::newRow("no number") << QStringLiteral("abc") << 0;
  }
  void jumpToATypedLine() {
    QFETCH(QString, typed);
    QFETCH(int, line);
    f.setText(numberedLines(10));
    // The caret at 20 lies inside line index 2, so every row moves it.
    f.doc().SetSelStart(20);
    f.prompts.inputs.push_back(typed);
    f.trigger("Mjump");
    // The input prompt is the caption, the message, and an empty default after the last bar.
    QCOMPARE(f.prompts.asked,
             QStringList{QStringLiteral("指定行へジャンプ|行番号を入力して下さい|")});
    QCOMPARE(selection(), (Range{f.doc().LineIndex(line), 0}));
  }

  void jumpCancelledStaysPut() {
    f.setText(numberedLines(10));
    f.doc().SetSelStart(20);
    // std::nullopt answers Cancel, and the caret stays at 20.
    f.prompts.inputs.push_back(std::nullopt);
    f.trigger("Mjump");
    QCOMPARE(selection(), (Range{20, 0}));
  }

  void firstMiddleAndLastLine() {
    f.setText(numberedLines(10));
    f.trigger("Mlinecenter");
    QCOMPARE(f.doc().LineFromChar(-1), 5);
    f.trigger("Mlinebottom");
    QCOMPARE(selection().start, f.doc().GetTextLen() - 2);
    f.trigger("Mlinetop");
    QCOMPARE(selection(), (Range{0, 0}));
  }

  void marksKeepTheirLineAndCaption() {
    f.setText(numberedLines(40));
    // The caret is two bytes into line index 14. Mark 2 records that line, shows it one-based as
    // 15 in its caption, and its jump returns to the line's start, not the column.
    f.doc().SetSelStart(f.doc().LineIndex(14) + 2);
    f.trigger("Mmarkset2");
    QCOMPARE(f.action("Mmark2")->text(), QStringLiteral("マーク(&2) 15行"));
    QCOMPARE(f.action("Mmark1")->text(), QStringLiteral("マーク(&1)"));
    // Mark 3 is set on the last numbered line, index 39.
    f.doc().SetSelStart(f.doc().LineIndex(39));
    f.trigger("Mmarkset3");
    f.trigger("Mlinetop");
    f.trigger("Mmark2");
    QCOMPARE(selection(), (Range{f.doc().LineIndex(14), 0}));
    // Mark 1 was never set, so its caption stays bare and its jump goes to 0.
    f.trigger("Mmark1");
    QCOMPARE(selection(), (Range{0, 0}));
    // The document shrinks to 10 lines: mark 3 leads to the empty line after them.
    f.setText(numberedLines(10));
    f.trigger("Mmark3");
    QCOMPARE(selection(), (Range{f.doc().GetTextLen(), 0}));
  }

  void characterCountInAPlainBox() {
    // These 7 bytes are reported as 5, in a prompt with no caption part before a bar. Counting
    // does not alter the text.
    f.setText(
        "\x82\xa0\x82\xa2"
        "a\r\n");
    f.trigger("Mcharcount");
    QCOMPARE(f.prompts.asked, QStringList{QStringLiteral("5 文字")});
    QCOMPARE(f.text(), QByteArray("\x82\xa0\x82\xa2"
                                  "a\r\n"));
  }

  // The find dialog's history: a text known in another case swaps with the top entry.
  void findDialogHistoryAndSettings() {
    // The request is the settings file with no selected text and no further values.
    const FindDialogRequest request{f.settingsFile(), QByteArray(), {}};
    {
      TForm32 dialog(request);
      QCOMPARE(dialog.windowTitle(), QStringLiteral("検索"));
      // Downward is the default on a fresh settings file.
      QVERIFY(dialog.down->isChecked());
      for (const char* text : {"ABC", "two", "three"}) {
        dialog.ComboBox1->setEditText(QString::fromUtf8(text));
        dialog.BitBtn1Click();
      }
      // abc differs from the saved ABC only in case.
      dialog.ComboBox1->setEditText(QStringLiteral("abc"));
      dialog.CheckBox2->setChecked(true);
      dialog.CheckBox3->setChecked(true);
      dialog.up->setChecked(true);
      dialog.BitBtn1Click();
      QCOMPARE(dialog.answer().text, QByteArray("abc"));
      QVERIFY(dialog.answer().regex);
    }
    TForm32 again(request);
    QStringList items;
    for (int i = 0; i < again.ComboBox1->count(); ++i) items << again.ComboBox1->itemText(i);
    // After four OKs the list holds just three entries. abc added none of its own, yet the field
    // reopens with abc as it was typed.
    QCOMPARE(items,
             (QStringList{QStringLiteral("ABC"), QStringLiteral("two"), QStringLiteral("three")}));
    QCOMPARE(again.ComboBox1->currentText(), QStringLiteral("abc"));
    // The ticks and direction from the last OK come back. CheckBox3 is 正規表現, which is what gave
    // answer().regex above.
    QVERIFY(again.CheckBox2->isChecked());
    QCOMPARE(again.CheckBox3->text(), QStringLiteral("正規表現(&X)"));
    QVERIFY(again.CheckBox3->isChecked());
    QVERIFY(!again.CheckBox1->isChecked());
    QVERIFY(again.up->isChecked());
    // An offered selection fills the field in place of the saved text.
    TForm32 selected({f.settingsFile(), "foo", {}});
    QCOMPARE(selected.ComboBox1->currentText(), QStringLiteral("foo"));
  }

  // The replace-all dialog saves both histories on OK and, unchanged, on Cancel.
  void replaceAllDialogHistories() {
    const ReplaceTextsRequest request{
        QStringLiteral("一括置換"), QByteArray(), f.settingsFile(), {}};
    {
      TForm25 dialog(request);
      dialog.CBRegExp->setEditText(QStringLiteral("ab"));
      dialog.ComboBox1->setEditText(QString());
      // The first OK has ab with an empty replacement; the second has AB with x.
      dialog.BitBtn1Click();
      dialog.CBRegExp->setEditText(QStringLiteral("AB"));
      dialog.ComboBox1->setEditText(QStringLiteral("x"));
      dialog.BitBtn1Click();
      QCOMPARE(dialog.texts(), (QList<QByteArray>{"AB", "x"}));
    }
    TForm25 again(request);
    // ab and AB share one search entry, shown in the case first saved, while the replacement
    // history holds two entries.
    QCOMPARE(again.CBRegExp->count(), 1);
    QCOMPARE(again.CBRegExp->currentText(), QStringLiteral("ab"));
    QCOMPARE(again.ComboBox1->count(), 2);
    QCOMPARE(again.ComboBox1->currentText(), QStringLiteral("x"));
    again.CBRegExp->setEditText(QStringLiteral("new"));
    // Cancel after typing "new" adds nothing, since the third dialog still has one search entry.
    // The offered foo fills its field without adding an entry.
    again.BitBtn2Click();
    TForm25 third({QStringLiteral("一括置換"), "foo", f.settingsFile(), {}});
    QCOMPARE(third.CBRegExp->count(), 1);
    QCOMPARE(third.CBRegExp->currentText(), QStringLiteral("foo"));
  }

  // 纊 is both ED 40 and FA 5C, ㈱ both FA 58 and 87 8A: a history entry or an offered text goes
  // back as its own bytes, and the histories keep them.
  void dialogsKeepTheBytesOfTheirTexts() {
    // Both histories are seeded with the two byte pairs, in this order.
    IniFile ini = IniFile::load(f.local(f.settingsFile()));
    const std::vector<std::string> twins{"\xED\x40", "\xFA\x5C"};
    ini.writeHistory(kFindHistory, twins);
    ini.writeHistory(kReplaceSearchHistory, twins);
    ini.save();
    // Picking entry 0 and then entry 1 returns each one's exact bytes, and the last pick ends
    // first in the find history.
    for (int pick : {0, 1}) {
      TForm32 find({f.settingsFile(), QByteArray(), {}});
      find.ComboBox1->setCurrentIndex(pick);  // as the user's pick from the list
      find.BitBtn1Click();
      QCOMPARE(find.answer().text, QByteArray::fromStdString(twins[pick]));
    }
    QCOMPARE(IniFile::load(f.local(f.settingsFile())).readHistory(kFindHistory),
             (std::vector<std::string>{"\xFA\x5C", "\xED\x40"}));

    // The offered bytes come back from OK unchanged, while the replacement typed from the same
    // character comes back as the other pair before its x. The search history gains the offered
    // bytes on top of the two seeded entries.
    TForm25 replace({QStringLiteral("一括置換"), "\xFA\x58", f.settingsFile(), {}});
    replace.ComboBox1->setEditText(fromSjis("\xFA\x58") + u'x');  // typed: encoded anew
    replace.BitBtn1Click();
    QCOMPARE(replace.texts(), (QList<QByteArray>{"\xFA\x58", "\x87\x8Ax"}));
    QCOMPARE(IniFile::load(f.local(f.settingsFile())).readHistory(kReplaceSearchHistory),
             (std::vector<std::string>{"\xFA\x58", "\xED\x40", "\xFA\x5C"}));
  }

  // A field of the find and replace-all dialogs holds what was typed: no completion from the
  // history, no history entry of another case put in its place when the field is left.
  void historyBoxesHoldTheTypedText() {
    // The seeded entries are abc and ab, texts that a typed a, AB or Ab could be completed to or
    // swapped for.
    IniFile ini = IniFile::load(f.local(f.settingsFile()));
    ini.writeHistory(kFindHistory, {"abc", "ab"});
    ini.writeHistory(kReplaceSearchHistory, {"abc", "ab"});
    ini.save();
    TForm32 find({f.settingsFile(), QByteArray(), {}});
    TForm25 replace({QStringLiteral("一括置換"), QByteArray(), f.settingsFile(), {}});
    for (QComboBox* box : {find.ComboBox1, replace.CBRegExp}) {
      // The window is shown and exposed so that the line edit can take focus and receive the key
      // clicks.
      box->window()->show();
      QVERIFY(QTest::qWaitForWindowExposed(box->window()));
      for (const char* typed : {"a", "AB", "ABC", "Ab"}) {
        box->lineEdit()->clear();
        box->lineEdit()->setFocus();
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(typed));
        QCOMPARE(box->currentText(), QString::fromLatin1(typed));
        // editingFinished is what fires when the field is left, and the typed text must survive it
        // too.
        emit box->lineEdit()->editingFinished();
        QCOMPARE(box->currentText(), QString::fromLatin1(typed));
      }
    }
    // The last text typed, Ab, is what both dialogs return.
    find.BitBtn1Click();
    QCOMPARE(find.answer().text, QByteArray("Ab"));
    QCOMPARE(replace.texts().value(0), QByteArray("Ab"));
  }

  // The plain form hides the regular-expression controls; the other form shows them, with
  // 文字の同一視 as offered and its state as a third answer.
  void replaceAllDialogShowsItsRegexControlsOnlyInThatForm() {
    TForm25 plain({QStringLiteral("一括置換"), QByteArray(), f.settingsFile(), {}});
    // The request's last field set to true asks for the regex form and offers 文字の同一視 as ticked.
    TForm25 regex({QStringLiteral("一括置換－正規表現"), QByteArray(), f.settingsFile(), {}, true});
    for (QWidget* w : QList<QWidget*>{plain.Label1, plain.CBusefuzzy, plain.Panel2}) {
      QVERIFY(!w->isVisibleTo(&plain));
    }
    for (QWidget* w : QList<QWidget*>{regex.Label1, regex.CBusefuzzy, regex.Panel2}) {
      QVERIFY(w->isVisibleTo(&regex));
    }
    QCOMPARE(regex.Label1->text(), QStringLiteral("文字列には正規表現が使えます。"));
    QCOMPARE(regex.CBusefuzzy->text(), QStringLiteral("文字の同一視(&D)"));
    QVERIFY(regex.CBusefuzzy->isChecked());
    QStringList captions;
    // findChildren returns the buttons in the order the panel holds them, which is the order the
    // list below expects.
    for (const QToolButton* b : regex.Panel2->findChildren<QToolButton*>()) captions << b->text();
    QCOMPARE(captions, (QStringList{"[ - ]",
                                    "( )",
                                    ".",
                                    "*",
                                    "+",
                                    "?",
                                    "|",
                                    "^　",
                                    "$",
                                    "[^-]",
                                    "\\n",
                                    "\\r",
                                    "\\b",
                                    "\\t",
                                    "\\x",
                                    "\\",
                                    "&&",
                                    "[0-9]",
                                    "[A-Z]",
                                    "[a-z]",
                                    "[a-zA-Z]",
                                    "[０-９]",
                                    "[0-9０-９]",
                                    "[ａ-ｚ]",
                                    "[Ａ-Ｚ]",
                                    "[ａ-ｚＡ-Ｚ]",
                                    "[a-zA-Zａ-ｚＡ-Ｚ]",
                                    "[亜-龠]"}));
    regex.CBRegExp->setEditText(QStringLiteral("a+"));
    regex.ComboBox1->setEditText(QStringLiteral("b"));
    // Unticking gives "0" as a third answer, while the plain form gives only two texts.
    regex.CBusefuzzy->setChecked(false);
    QCOMPARE(regex.texts(), (QList<QByteArray>{"a+", "b", "0"}));
    QCOMPARE(plain.texts().size(), 2);
  }

  // Each token replaces the focused field's selection ‹y› of ‹xyz›; ^ and $ go to the ends.
  void tokenButtonsPutTheirTokenAndCaret_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("replaceField");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    // "[ - ]" goes in as "[-]" with the caret after the bracket, at 2, and "( )" leaves the caret
    // between the parentheses. "[^-]" leaves it at 3, between ^ and -, and "[亜-龠]", five
    // characters, leaves it at 6. ^ goes to the field's start with the caret at 0, and $ to its
    // end, at 4. The caption "&&" inserts a single &, since Qt shows && as a literal ampersand.
    QTest::newRow("[ - ]") << "[ - ]" << false << "x[-]z" << 2;
    QTest::newRow("( )") << "( )" << true << "x()z" << 2;
    QTest::newRow(".") << "." << false << "x.z" << 2;
    QTest::newRow("|") << "|" << false << "x|z" << 2;
    QTest::newRow("^") << "^　" << false << "^xyz" << 0;
    QTest::newRow("$") << "$" << true << "xyz$" << 4;
    QTest::newRow("[^-]") << "[^-]" << false << "x[^-]z" << 3;
    QTest::newRow("\\n") << "\\n" << false << "x\\nz" << 3;
    QTest::newRow("\\") << "\\" << false << "x\\z" << 2;
    QTest::newRow("&") << "&&" << true << "x&z" << 2;
    QTest::newRow("[亜-龠]") << "[亜-龠]" << false << "x[亜-龠]z" << 6;
  }
  void tokenButtonsPutTheirTokenAndCaret() {
    QFETCH(QString, caption);
    QFETCH(bool, replaceField);
    QFETCH(QString, text);
    QFETCH(int, caret);
    TForm25 dialog(
        {QStringLiteral("一括置換－正規表現"), QByteArray(), f.settingsFile(), {}, true});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QComboBox* target = replaceField ? dialog.ComboBox1 : dialog.CBRegExp;
    QComboBox* other = replaceField ? dialog.CBRegExp : dialog.ComboBox1;
    // Both fields hold xyz, so the other field staying xyz shows that only the focused field
    // changed.
    for (QComboBox* box : {target, other}) box->setEditText(QStringLiteral("xyz"));
    target->setFocus();
    target->lineEdit()->setSelection(1, 1);
    QToolButton* button = nullptr;
    // The search keeps the last button whose caption matches.
    for (QToolButton* b : dialog.Panel2->findChildren<QToolButton*>()) {
      if (b->text() == caption) button = b;
    }
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(target->currentText(), text);
    QCOMPARE(target->lineEdit()->cursorPosition(), caret);
    QCOMPARE(other->currentText(), QStringLiteral("xyz"));
    // With the focus on the check box, no field changes.
    dialog.CBusefuzzy->setFocus();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(target->currentText(), text);
    QCOMPARE(other->currentText(), QStringLiteral("xyz"));
  }
};

QTEST_MAIN(SearchCommandsTest)
#include "search_commands_test.moc"
