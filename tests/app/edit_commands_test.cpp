// The editing, view and help commands and the deletion commands, driven through their menu
// items and buttons.
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "app/dialogs/about_box.h"
#include "app/dialogs/font_colour_dialog.h"
#include "core/cp932.h"
#include "form_fixture.h"
#include "view/sjis_mime_data.h"

using namespace trelvo2::app;
using trelvo2::Pos;

class EditCommandsTest : public QObject {
  Q_OBJECT

  FormFixture f;

  static QClipboard* clipboard() { return QGuiApplication::clipboard(); }

 private slots:
  void init() {
    f.create();
    clipboard()->clear();
  }
  void cleanup() { f.destroy(); }

  // Two undos are needed because each one takes back a single command: the first undoes the paste,
  // the second undoes the cut.
  void cutPasteAndUndoThroughTheMenu() {
    f.setText("abc \x93\xfa\x96\x7b");  // "abc 日本"
    // The selection starts at byte 4 and is 4 bytes long, which covers exactly the two double-byte
    // characters, so the clipboard receives two characters.
    f.doc().SetSelection(4, 4);
    f.trigger("Mcut");
    QCOMPARE(f.text(), QByteArray("abc "));
    QCOMPARE(clipboard()->text(), QStringLiteral("日本"));
    QCOMPARE(f.doc().SelLength(), Pos(0));
    // Panel 2 of the status bar becomes the modified mark as soon as the cut changes the text.
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    f.doc().SetSelStart(0);
    f.trigger("Mpast");
    // The caret was put at byte 0, so the pasted bytes go in front of "abc ".
    QCOMPARE(f.text(), QByteArray("\x93\xfa\x96\x7b"
                                  "abc "));
    // shownRow checks what the editor draws, which shows that the view is refreshed from the
    // pasted bytes and not only the buffer.
    QCOMPARE(f.form->RichEdit1->shownRow(0), QStringLiteral("日本abc "));
    f.trigger("Mundo");
    QCOMPARE(f.text(), QByteArray("abc "));
    f.trigger("Mundo");
    QCOMPARE(f.text(), QByteArray("abc \x93\xfa\x96\x7b"));
  }

  // Other programs get the control characters themselves: DEL stays U+007F, not SUB.
  void copyKeepsControlCharacters() {
    // The five bytes are a, DEL, 0x1a, TAB and b, and the selection covers all of them.
    f.setText("a\x7f\x1a\tb");
    f.doc().SetSelection(0, 5);
    f.trigger("Mcopy1");
    QCOMPARE(clipboard()->text(), QStringLiteral("a\u007f\u001a\tb"));
  }

  // A copy holds the bytes once; the text other programs ask for is made at their request,
  // in the form they ask for, with LF breaks.
  void copyOffersTheTextOnRequest() {
    const QByteArray bytes("\x95\x5C\r\n\xB1");  // 表, a break, a half-width ｱ
    f.setText(bytes);
    f.trigger("Mselectall");
    f.trigger("Mcopy1");
    const QMimeData* data = clipboard()->mimeData();
    // The clipboard holds the application's own SjisMimeData, so bytes() returns exactly the
    // copied bytes.
    const auto* own = qobject_cast<const SjisMimeData*>(data);
    QVERIFY(own);
    QCOMPARE(QByteArray::fromStdString(std::string(own->bytes())), bytes);
    // The same bytes are also offered under the kBytesType format.
    QCOMPARE(data->data(QString::fromLatin1(SjisMimeData::kBytesType)), bytes);
    QVERIFY(data->hasText());
    // In the UTF-8 text each character becomes its UTF-8 sequence and the CR LF pair becomes one
    // LF, so 5 source bytes turn into 7.
    QCOMPARE(data->data(QStringLiteral("text/plain;charset=utf-8")),
             QByteArray("\xE8\xA1\xA8\n\xEF\xBD\xB1"));
    QCOMPARE(data->text(), QStringLiteral("表\nｱ"));
    f.setText("");
    f.trigger("Mpast");
    QCOMPARE(f.text(), bytes);  // back byte for byte
  }

  // Copy leaves the text alone but collapses the selection to its start: selection (4, 3) copies
  // "two" and leaves start 4 with length 0.
  void copyCollapsesTheSelection() {
    f.setText("one two");
    f.doc().SetSelection(4, 3);
    f.trigger("Copy1");
    QCOMPARE(clipboard()->text(), QStringLiteral("two"));
    QCOMPARE(f.doc().SelStart(), Pos(4));
    QCOMPARE(f.doc().SelLength(), Pos(0));
    QCOMPARE(f.text(), QByteArray("one two"));
  }

  // Both toolbar buttons are triggered with nothing selected, and neither one touches the
  // clipboard or the text.
  void cutOrCopyWithoutSelectionKeepsTheClipboard() {
    clipboard()->setText(QStringLiteral("kept"));
    f.setText("abc");
    f.trigger("ToolButton6");
    f.trigger("ToolButton5");
    QCOMPARE(clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(f.text(), QByteArray("abc"));
  }

  // On paste, LF becomes CR LF, and the one character with no Shift_JIS form becomes "?", so three
  // characters give two double-byte pairs plus "?".
  void pasteConvertsBreaksAndCharacters() {
    clipboard()->setText(QStringLiteral("表\nソ한"));
    f.trigger("Paste1");
    QCOMPARE(f.text(), QByteArray("\x95\x5c\r\n\x83\x5c?"));
    clipboard()->clear();
    f.trigger("ToolButton7");  // nothing on the clipboard: nothing happens
    QCOMPARE(f.text(), QByteArray("\x95\x5c\r\n\x83\x5c?"));
  }

  void copyAndPasteKeepTheExactBytes() {
    // The explicit length keeps all five bytes, including some that decode to no valid character;
    // only a byte-for-byte transfer can give them back unchanged.
    const QByteArray bytes("a\x80\r\x7f\x81", 5);  // unmapped byte, lone CR, DEL, lone lead
    f.setText(bytes);
    f.doc().SelectAll();
    f.trigger("Mcopy1");
    // The caret is moved to GetTextLen, the end of the text, so the paste appends a second copy.
    f.doc().SetSelStart(f.doc().GetTextLen());
    f.trigger("Mpast");
    QCOMPARE(f.text(), bytes + bytes);
  }

  // The last status panel reports how many characters were replaced, and hint.arg fills in the
  // count.
  void unholdableCharactersAreCountedInTheHint() {
    const QString hint = QStringLiteral(
        "Shift_JIS で表せない文字 %1 個を \"?\" にしました（この文書は Shift_JIS です）");
    // Another program's text: control pictures are characters, never control bytes.
    clipboard()->setText(QStringLiteral("한\u240d😀"));
    // The Hangul character, the control picture and the emoji each become one "?", so an emoji
    // written as a UTF-16 surrogate pair still counts as one character.
    f.trigger("Mpast");
    QCOMPARE(f.text(), QByteArray("???"));
    QCOMPARE(f.panel(StatusPanels::kCount - 1), hint.arg(3));

    f.setText("");
    // Emptying the hint first means the count that follows comes only from the typing below.
    f.form->ShowAppHint({});
    QTest::keyClicks(f.form->RichEdit1, QStringLiteral("x"));
    QInputMethodEvent typed;  // as an input method commits what it composed
    typed.setCommitString(QStringLiteral("한"));
    QApplication::sendEvent(f.form->RichEdit1, &typed);
    // Plain typing of "x" is kept as is, while the committed input-method string goes through the
    // same conversion as a paste and is counted once.
    QCOMPARE(f.text(), QByteArray("x?"));
    QCOMPARE(f.panel(StatusPanels::kCount - 1), hint.arg(1));
  }

  void selectAll() {
    f.setText("ab\r\ncd");
    f.trigger("L2");
    QCOMPARE(f.doc().SelStart(), Pos(0));
    // Selection length is counted in bytes: "ab", CR LF and "cd" make 6.
    QCOMPARE(f.doc().SelLength(), Pos(6));
  }

  void editMenuEnabling() {
    QTest::keyClicks(f.form->RichEdit1, QStringLiteral("a b"));
    // Enabling is worked out when the Edit menu opens, so every check opens the menu again after
    // the state has changed.
    f.openEditMenu();
    QVERIFY(f.action("Mundo")->isEnabled());
    // Typing with no selection and an empty clipboard leaves undo on and cut, copy, paste and
    // Mlinepast off.
    QVERIFY(!f.action("Mcut")->isEnabled());
    QVERIFY(!f.action("Mcopy1")->isEnabled());
    QVERIFY(!f.action("Mpast")->isEnabled());
    QVERIFY(!f.action("Mlinepast")->isEnabled());

    f.trigger("Mall1bytetrim1");  // a command empties the undo record
    // A full selection plus text on the clipboard then turn cut, copy and paste on, while the
    // command has turned undo off.
    f.doc().SelectAll();
    clipboard()->setText(QStringLiteral("x"));
    f.openEditMenu();
    QVERIFY(!f.action("Mundo")->isEnabled());
    QVERIFY(f.action("Mcut")->isEnabled());
    QVERIFY(f.action("Mcopy1")->isEnabled());
    QVERIFY(f.action("Mpast")->isEnabled());
    // The pop-up menu and the buttons are never disabled.
    QVERIFY(f.action("Cut1")->isEnabled());
    QVERIFY(f.action("ToolButton5")->isEnabled());
  }

  // Alt+E and a letter reach one item: no two items of the Edit menu share their letter.
  void editMenuLettersAreUnique() {
    QStringList letters;
    for (const QAction* item : f.form->findChild<QMenu*>(QStringLiteral("Medit1"))->actions()) {
      // The access letter is the character right after the first '&'; items without one, or with
      // '&' as the last character, are skipped.
      const qsizetype amp = item->text().indexOf(u'&');
      if (amp < 0 || amp + 1 >= item->text().size()) continue;
      const QString letter = item->text().mid(amp + 1, 1).toUpper();
      // Letters are compared in upper case, and the text of the clashing item becomes the failure
      // message.
      QVERIFY2(!letters.contains(letter), qPrintable(item->text()));
      letters << letter;
    }
    QVERIFY(letters.contains(QStringLiteral("R")));  // ファイルを読み直す(&R)
  }

  void redoFollowsUndoInTheEditMenu() {
    const QList<QAction*> items = f.form->findChild<QMenu*>(QStringLiteral("Medit1"))->actions();
    // Redo must sit directly after undo in the menu's action list.
    QCOMPARE(items.indexOf(f.action("Mredo")), items.indexOf(f.action("Mundo")) + 1);
    QCOMPARE(f.action("Mredo")->text(), QStringLiteral("やり直し(&Y)"));
    QCOMPARE(f.action("Mredo")->shortcuts(),
             QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Y")),
                                  QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));

    f.setText("x y");
    // Typing "ab" at the start of the text is a single undo step, so one undo restores "x y" in
    // full.
    QTest::keyClicks(f.form->RichEdit1, QStringLiteral("ab"));
    f.openEditMenu();
    QVERIFY(!f.action("Mredo")->isEnabled());
    f.trigger("Mundo");
    QCOMPARE(f.text(), QByteArray("x y"));
    f.openEditMenu();
    QVERIFY(f.action("Mredo")->isEnabled());
    f.trigger("Mredo");
    QCOMPARE(f.text(), QByteArray("abx y"));
    // Panel 0 shows line and column; after the redo the caret is back after "ab", at column 3.
    QCOMPARE(f.panel(0), QStringLiteral("　1 行　3 列　"));

    // The keys in the editor do the same.
    QTest::keyClick(f.form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.text(), QByteArray("x y"));
    QTest::keyClick(f.form->RichEdit1, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(f.text(), QByteArray("abx y"));
    QTest::keyClick(f.form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z redoes just as Ctrl+Y does, so the undo before it is taken back.
    QTest::keyClick(f.form->RichEdit1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.text(), QByteArray("abx y"));

    f.trigger("Mundo");
    f.trigger("Mall1bytetrim1");  // a command forgets what could be redone
    f.openEditMenu();
    QVERIFY(!f.action("Mredo")->isEnabled());
  }

  // The menu item and ToolButton1 share one checked state, and triggering either one toggles
  // wrapping.
  void wordWrapSwitches() {
    f.trigger("Mwordwrap");
    QVERIFY(f.form->RichEdit1->wordWrap());
    QVERIFY(f.action("Mwordwrap")->isChecked());
    QVERIFY(f.action("ToolButton1")->isChecked());
    QCOMPARE(f.action("Mwordwrap")->text(), QStringLiteral("右で折り返す(&R)"));
    f.trigger("ToolButton1");
    QVERIFY(!f.form->RichEdit1->wordWrap());
    QVERIFY(!f.action("Mwordwrap")->isChecked());
    QVERIFY(!f.action("ToolButton1")->isChecked());
  }

  void toolBarSwitches() {
    // The toolbar starts shown, with its item checked.
    QVERIFY(f.action("Mtoolbar")->isChecked());
    f.trigger("Mtoolbar");
    QVERIFY(f.form->ToolBar1->isHidden());
    QVERIFY(!f.action("Mtoolbar")->isChecked());
    f.trigger("Mtoolbar");
    QVERIFY(!f.form->ToolBar1->isHidden());
    QVERIFY(f.action("Mtoolbar")->isChecked());
  }

  void fontDialog() {
    f.setText("abc\r\ndef");
    f.doc().SetSelStart(5);
    QFont chosen(QStringLiteral("IPAGothic"));
    chosen.setPixelSize(20);
    // The font dialog's answer is taken from the fixture's prompts.fonts queue, one entry per
    // call.
    f.prompts.fonts.push_back(chosen);
    f.trigger("Mfonttext");
    QCOMPARE(f.form->RichEdit1->font().pixelSize(), 20);
    // FontDialog1 keeps the chosen font so the next dialog opens with it.
    QCOMPARE(f.form->FontDialog1.pixelSize(), 20);
    // Choosing a font puts the caret back at 0, while Cancel changes neither the font nor the
    // caret.
    QCOMPARE(f.doc().SelStart(), Pos(0));
    QCOMPARE(f.doc().SelLength(), Pos(0));

    f.doc().SetSelStart(5);
    f.prompts.fonts.push_back(std::nullopt);  // Cancel
    f.trigger("Mfonttext");
    QCOMPARE(f.form->RichEdit1->font().pixelSize(), 20);
    QCOMPARE(f.doc().SelStart(), Pos(5));
  }

  void tabWidth_data() {
    // Each row gives what the prompt returns, with an empty optional meaning Cancel, and the
    // TabWidth expected afterwards.
    QTest::addColumn<std::optional<QString>>("typed");
    QTest::addColumn<int>("width");
    QTest::newRow("4") << std::optional<QString>("4") << 4;
    // Input that is not a number sets 8, the default the prompt offers, rather than keeping 3.
    QTest::newRow("not a number") << std::optional<QString>("abc") << 8;
    QTest::newRow("cancel") << std::optional<QString>() << 3;
  }
  void tabWidth() {
    QFETCH(std::optional<QString>, typed);
    QFETCH(int, width);
    // Starting from 3 lets each row show whether the width changed, even though the prompt always
    // offers 8.
    f.session().TabWidth = 3;
    f.setText("a\tb");
    f.doc().SetSelection(1, 1);
    f.prompts.inputs.push_back(typed);
    f.trigger("Mtabset1");
    // prompts.asked records each prompt as title|label|default.
    QCOMPARE(f.prompts.asked, QStringList{QStringLiteral("TAB位置設定|TABの文字数|8")});
    QCOMPARE(f.session().TabWidth, width);
    QCOMPARE(f.doc().SelStart(), Pos(1));
    QCOMPARE(f.doc().SelLength(), Pos(1));
    const QList<qreal> tabs = f.form->RichEdit1->tabStops();
    // There are 32 tab stops whatever the width.
    QCOMPARE(tabs.size(), 32);
    // After a Cancel the stop positions are not checked.
    if (!typed) return;
    // Stops every `width` "M" widths of the editor's font, to the pixel.
    const qreal m = QFontMetricsF(f.form->RichEdit1->font()).horizontalAdvance(QLatin1Char('M'));
    // Stop k lies at k times width "M" advances, and the tolerance grows to 32 pixels at the last
    // stop to allow for rounding at each stop.
    QVERIFY(qAbs(tabs[0] - width * m) < 1.0);
    QVERIFY(qAbs(tabs[31] - 32 * width * m) < 32.0);
    // The text after the TAB stands at the first stop.
    f.doc().SetSelStart(1);
    const int tabStart = f.form->RichEdit1->caretRect().left();
    f.doc().SetSelStart(2);
    // Between the carets before and after the TAB lies the gap from column 1 to the first stop,
    // width - 1 "M" widths, with "a" taken as one "M" width.
    QVERIFY(qAbs(f.form->RichEdit1->caretRect().left() - tabStart - (width - 1) * m) <= 1.0);
  }

  void helpRequestsOpenTheManual_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("page");
    QTest::newRow("contents") << "Mcontents1"
                              << "index.html";
    QTest::newRow("keywords") << "Mkeyword1"
                              << "keywords.html";
    QTest::newRow("using help") << "Muse1"
                                << "usinghelp.html";
    QTest::newRow("home page") << "Mombrel1"
                               << "about.html";
  }
  void helpRequestsOpenTheManual() {
    QFETCH(QString, item);
    QFETCH(QString, page);
    f.trigger(item.toUtf8().constData());
    // Each trigger records the URL it opened in prompts.urls; exactly one is expected.
    QCOMPARE(f.prompts.urls.size(), 1);
    const QUrl url = f.prompts.urls[0];
    QVERIFY(url.isLocalFile());
    QCOMPARE(QFileInfo(url.toLocalFile()).fileName(), page);
    // The page must also exist on disk, and its path is the failure message.
    QVERIFY2(QFileInfo::exists(url.toLocalFile()), qPrintable(url.toLocalFile()));
    QCOMPARE(f.prompts.errors, QStringList());

    // No browser: every item says which page could not be shown.
    f.prompts.browserTakes = false;
    f.trigger(item.toUtf8().constData());
    // Only the home-page item calls its page ホームページ in the message; the other items say マニュアル.
    const QString what =
        item == u"Mombrel1" ? QStringLiteral("ホームページ") : QStringLiteral("マニュアル");
    const QStringList reported{
        QStringLiteral("%1 \"%2\" を開けませんでした。Web ブラウザで開いてください。")
            .arg(what, url.toLocalFile())};
    QCOMPARE(f.prompts.errors, reported);
  }

  void fontDialogHasTheColourBesideIt() {
    // The dialog is built directly, with blue as the starting colour; its colour button is
    // expected inside the dialog's button box.
    FontColourDialog dialog(f.form->RichEdit1->font(), QColor(0, 0, 255), f.form.get());
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("colourButton"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("色(&C)..."));
    QVERIFY(qobject_cast<QDialogButtonBox*>(button->parentWidget()));
    QVERIFY(!dialog.chosenColour().isValid());  // nothing chosen: the colour stays
  }

  void aboutBox() {
    QString version;
    QStringList cut;
    QString caption;
    // The about box is modal, so f.trigger blocks; this zero-delay timer runs inside the box's
    // event loop, reads the box, and closes it with OK.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
      // With no modal box the strings stay empty and the checks on version and caption fail.
      if (!box) return;
      version = box->Version->text();
      caption = box->windowTitle();
      // Every text is whole and inside the box, whatever the font.
      for (const QLabel* label : box->findChildren<QLabel*>()) {
        const QRect shown(label->mapTo(box, QPoint(0, 0)), label->size());
        // A label counts as cut off when it is narrower than its size hint or reaches outside the
        // box.
        if (label->width() < label->sizeHint().width() || !box->rect().contains(shown))
          cut << label->text();
      }
      box->OKButton->click();
    });
    f.trigger("Mversion1");
    QCOMPARE(cut, QStringList());
    QCOMPARE(version, QStringLiteral("Ver. 4.1"));
    QCOMPARE(caption, QStringLiteral("Trelvo"));
  }

  void deletionCommands_data() {
    // Each row lists every item that runs one command, together with the text before and the
    // expected text after it.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("empty lines") << QStringList{"Mtrim1", "N28", "ToolButton13"}
                                 << QByteArray("a\r\n\r\n \r\nb") << QByteArray("a\r\n \r\nb\r\n");
    QTest::newRow("line starts") << QStringList{"MtrimL1", "N22"} << QByteArray(" \x81\x40x\r\n\tz")
                                 << QByteArray("x\r\n\tz\r\n");
    QTest::newRow("line ends") << QStringList{"MtrimR1", "N20"} << QByteArray("x \x81\x40\r\ny\t")
                               << QByteArray("x\r\ny\t\r\n");
    QTest::newRow("1-byte blanks") << QStringList{"Mall1bytetrim1", "N110"}
                                   << QByteArray("a b\x81\x40") << QByteArray("ab\x81\x40");
    QTest::newRow("2-byte blanks")
        << QStringList{"Mall2bytetrim1", "N21"} << QByteArray("a\x81\x40 b") << QByteArray("a b");
    QTest::newRow("all TABs") << QStringList{"Malltabdelete1", "TAB2"} << QByteArray("\ta\tb")
                              << QByteArray("ab\r\n");
    QTest::newRow("leading TABs") << QStringList{"Mtoptabdelete1", "TAB1"}
                                  << QByteArray("\t\ta\tb\r\n \tc")
                                  << QByteArray("a\tb\r\n \tc\r\n");
    QTest::newRow("line breaks") << QStringList{"Mcrdel", "N19"} << QByteArray("a\r\nb\r\nc")
                                 << QByteArray("abc");
  }
  void deletionCommands() {
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    for (const QString& entry : entries) {
      f.setText(before);
      // Wrapping is switched on before each entry and off after it, so every entry starts from the
      // same state and must leave wrapping on.
      f.trigger("Mwordwrap");  // word wrap on: lines stay lines, and wrap comes back
      f.action(entry.toUtf8().constData())->trigger();
      QCOMPARE(f.text(), after);
      QCOMPARE(f.form->RichEdit1->shownRow(0),
               QString::fromStdString(trelvo2::cp932::toUtf8(f.doc().Lines()[0])));
      QVERIFY(f.form->RichEdit1->wordWrap());
      // The command must not leave a busy cursor behind.
      QVERIFY(!QApplication::overrideCursor());
      QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
      QVERIFY(f.prompts.errors.isEmpty());
      f.trigger("Mwordwrap");
    }
  }

  void deletionOfAnEmptyDocumentShowsNothing() {
    // On an empty document every command leaves the text empty and opens no prompt and no error.
    for (const char* entry : {"Mtrim1", "MtrimL1", "MtrimR1", "Mall1bytetrim1", "Mall2bytetrim1",
                              "Malltabdelete1", "Mtoptabdelete1", "Mcrdel"}) {
      f.trigger(entry);
      QCOMPARE(f.text(), QByteArray());
    }
    QVERIFY(f.prompts.asked.isEmpty());
    QVERIFY(f.prompts.errors.isEmpty());
  }
};

QTEST_MAIN(EditCommandsTest)
#include "edit_commands_test.moc"
