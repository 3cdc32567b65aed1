// The main window's frame: status panels, caption, hints, menus and tool bar, the default
// error report, the close question and the progress window.
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/dialogs/progress_window.h"
#include "form_fixture.h"

#ifdef TRELVO2_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

using namespace trelvo2::app;
using trelvo2::Pos;

// Drives the main window through FormFixture, which init rebuilds and cleanup destroys around
// every test, so no state carries from one slot to the next. Each test sets text or triggers an
// action through the fixture. It then reads back the status panels (0 caret position, 1 line
// count, 2 change marker, 7 hints), the caption, the menu and tool-bar order, or what the scripted
// prompts recorded as errors, questions and answers. Answers must be queued in f.prompts before
// the action that asks for them. The last two tests build a TForm24 on its own, tied to a local
// stop word.
class Form1Test : public QObject {
  Q_OBJECT

  FormFixture f;

 private slots:
  void init() { f.create(); }
  void cleanup() { f.destroy(); }

  void caretPanels_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("count");
    QTest::newRow("empty document")
        << QByteArray() << 0 << QStringLiteral("　1 行　1 列　") << QStringLiteral("　0 行　");
    QTest::newRow("after the final break")
        << QByteArray("a\r\n") << 3 << QStringLiteral("　2 行　1 列　")
        << QStringLiteral("　1 行　");
    QTest::newRow("after a full-width character")
        << QByteArray("\x82\xa0x") << 2 << QStringLiteral("　1 行　3 列　")
        << QStringLiteral("　1 行　");
    QTest::newRow("second line") << QByteArray("ab\r\ncd\r\ne") << 5
                                 << QStringLiteral("　2 行　2 列　") << QStringLiteral("　3 行　");
  }
  void caretPanels() {
    QFETCH(QByteArray, text);
    QFETCH(int, caret);
    QFETCH(QString, position);
    QFETCH(QString, count);
    f.setText(text);
    f.doc().SetSelStart(caret);
    QCOMPARE(f.panel(0), position);
    QCOMPARE(f.panel(1), count);
    QCOMPARE(f.panel(2), QString());
    StatusPanels& panels = f.form->panels();
    // Each panel is sized to its text plus 4 pixels, so the widths follow what the caret rows
    // above put in them.
    QCOMPARE(panels.width(0), panels.textWidth(position) + 4);
    QCOMPARE(panels.width(1), panels.textWidth(count) + 4);
    // The marker's panel keeps its width while empty.
    QCOMPARE(panels.width(2), panels.textWidth(QStringLiteral(" 変更 ")) + 4);
  }

  // Keys go to the edit widget itself, so this checks that Return stores a CRLF break and that the
  // panels and marker update from typing alone.
  void typingUpdatesThePanels() {
    QTest::keyClicks(f.form->RichEdit1, QStringLiteral("ab"));
    QTest::keyClick(f.form->RichEdit1, Qt::Key_Return);
    QTest::keyClicks(f.form->RichEdit1, QStringLiteral("c"));
    QCOMPARE(f.text(), QByteArray("ab\r\nc"));
    QCOMPARE(f.panel(0), QStringLiteral("　2 行　2 列　"));
    QCOMPARE(f.panel(1), QStringLiteral("　2 行　"));
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
  }

  // MarkChanged only shows the marker; the document's own modified flag, which the close question
  // reads, stays false.
  void markChangedLeavesTheFlag() {
    f.form->MarkChanged();
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    QVERIFY(!f.doc().Modified());
  }

  // With no file name the caption drops the "2". With a name it joins "Trelvo" and the name with a
  // full-width dash.
  void caption() {
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo2"));
    f.form->SetTitleFile(QString());
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo"));
    f.form->SetTitleFile(QStringLiteral("メモ.txt"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － メモ.txt"));
  }

  void menusAndToolBarInOrder() {
    QStringList titles;
    for (QAction* a : f.form->menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, QStringList({"ファイル(&F)", "変換(&C)", "編集(&E)", "削除(&D)", "検索(&S)",
                                  "表示(&M)", "設定(&O)", "レシピ(&P)", "ヘルプ(&H)"}));
    QStringList buttons;
    // Only tool buttons that carry a default action are counted, so other children of the tool bar
    // are skipped. The order is the tool bar's child order.
    for (QObject* child : f.form->ToolBar1->children()) {
      if (auto* b = qobject_cast<QToolButton*>(child); b && b->defaultAction()) {
        buttons << b->objectName();
      }
    }
    QCOMPARE(buttons, QStringList({"ToolButton2", "ToolButton3", "ToolButton20", "ToolButton5",
                                   "ToolButton6", "ToolButton7", "ToolButton4", "ToolButton11",
                                   "ToolButton8", "ToolButton9", "ToolButton10", "ToolButton12",
                                   "ToolButton13", "ToolButton14", "ToolButton15", "ToolButton18",
                                   "ToolButton1", "ToolButton23"}));
    auto* button = f.form->findChild<QToolButton*>(QStringLiteral("ToolButton13"));
    QCOMPARE(button->size(), QSize(27, 26));
    QCOMPARE(button->toolTip(), QStringLiteral("空行を削除"));
  }

  // Each row names an action that is enabled but has nothing connected to it.
  void itemsWithoutHandlerDoNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("TeXX1") << "TeXX1";
  }
  // The text has a trailing blank and an empty line, so any editing action would visibly change
  // it. Triggering must leave the text, the modified flag and the error list untouched.
  void itemsWithoutHandlerDoNothing() {
    QFETCH(QString, name);
    f.setText("a \r\n\r\n");
    QAction* a = f.action(name.toUtf8().constData());
    QVERIFY(a->isEnabled());
    a->trigger();
    QCOMPARE(f.text(), QByteArray("a \r\n\r\n"));
    QVERIFY(!f.doc().Modified());
    QVERIFY(f.prompts.errors.isEmpty());
  }

  void hintsGoToTheLastPanel() {
    auto* button = f.form->findChild<QToolButton*>(QStringLiteral("ToolButton13"));
    // A tool button shows the action's long hint in panel 7, while the menu-bar item shows the
    // short one. Hiding the menu clears the panel.
    f.action("ToolButton13")->showStatusText(button);
    QCOMPARE(f.panel(7), QStringLiteral("空行を削除します。"));
    f.action("Mtrim1")->showStatusText(f.form->menuBar());
    QCOMPARE(f.panel(7), QStringLiteral("空行を削除"));
    emit f.form->findChild<QMenu*>(QStringLiteral("Mdelete"))->aboutToHide();
    QCOMPARE(f.panel(7), QString());
    f.action("N24")->showStatusText();  // pop-up items belong to the window
    QCOMPARE(f.panel(7), QStringLiteral("検索行抽出－正規表現です。"));
    // Hints are written only to panel 7; the status bar's own message slot stays empty.
    QCOMPARE(f.form->statusBar()->currentMessage(), QString());
  }

  // The pointer in a submenu of the pop-up menu: the hint follows the highlighted item.
  void popupSubmenuItemsShowTheirHints() {
    // The submenu is opened by making its menu action active in the shown pop-up. Panel 7 then
    // follows each setActiveAction call, and closing the pop-up clears it.
    auto* popup = f.form->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    auto* html = f.form->findChild<QMenu*>(QStringLiteral("htmlL1"));
    popup->popup(f.form->mapToGlobal(QPoint(50, 80)));
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    popup->setActiveAction(html->menuAction());
    QTRY_VERIFY(html->isVisible());
    QCOMPARE(f.panel(7), QStringLiteral("htmlをテキストにします。"));
    html->setActiveAction(f.action("N2"));
    QCOMPARE(f.panel(7), QStringLiteral("標準で削除します。"));
    html->setActiveAction(f.action("htmlTAB3"));
    QCOMPARE(f.panel(7), QStringLiteral("htmlからテキストを抽出します。"));
    popup->close();
    QCOMPARE(f.panel(7), QString());
  }

  // As the rows show, a full stop is appended unless the last character is '.' or sorts before it:
  // '!' sorts before '.', so "stop!" is kept as is. An empty message stays empty.
  void defaultErrorReport_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("japanese") << "'x' は整数ではありません"
                              << "'x' は整数ではありません.";
    QTest::newRow("letter") << "disk full"
                            << "disk full.";
    QTest::newRow("ends in a dot") << "done."
                                   << "done.";
    QTest::newRow("sorts before the dot") << "stop!"
                                          << "stop!";
    QTest::newRow("empty") << ""
                           << "";
  }
  void defaultErrorReport() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    f.form->reportError(message);
    QCOMPARE(f.prompts.errors, QStringList{shown});
  }

  // The question is asked only when the document is both modified and non-empty. A "yes" closes
  // the window and a "no" keeps it open.
  void closeQuestion_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("changed, no") << QByteArray("a") << true << false << true << false;
    QTest::newRow("changed, yes") << QByteArray("a") << true << true << true << true;
    QTest::newRow("unchanged") << QByteArray("a") << false << false << false << true;
    QTest::newRow("changed but empty") << QByteArray() << true << false << false << true;
  }
  void closeQuestion() {
    QFETCH(QByteArray, text);
    QFETCH(bool, modified);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    f.setText(text);
    f.doc().SetModified(modified);
    // The answer is queued before the trigger; prompts.unexpected must stay 0, so no prompt may
    // arrive beyond this script.
    if (asked) f.prompts.answers.push_back(answer);
    f.form->FStopWord = kStopWordExit;
    f.trigger("Mexit1");
    QCOMPARE(f.form->isVisible(), !closed);
    QCOMPARE(f.prompts.asked.size(), asked ? 1 : 0);
    if (asked) {
      QCOMPARE(f.prompts.asked[0],
               QStringLiteral("テキストが変更されています。終了してよろしいですか？"));
    }
    QCOMPARE(f.form->FStopWord.isEmpty(), closed);
    QCOMPARE(f.prompts.unexpected, 0);
  }

  // TForm24 holds a reference to stopWord. Escape writes kStopWordExit into it and hides the
  // window.
  void progressWindowLayoutAndEscape() {
    QString stopWord;
    TForm24 window(stopWord, f.form.get());
    QCOMPARE(window.windowTitle(), QStringLiteral("ﾀﾞﾝﾌﾟ表示中"));
    QCOMPARE(window.size(), QSize(338, 112));
    QCOMPARE(window.Ldump2->text(), QStringLiteral("ﾀﾞﾝﾌﾟ表示中．．．"));
    QCOMPARE(window.BitBtn1->geometry(), QRect(125, 80, 89, 25));
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(stopWord, kStopWordExit);
    QVERIFY(!window.isVisible());
  }

  // The X11 window manager is asked for a caption alone and for moving: no close, minimise or
  // maximise box, where Qt leaves the boxes to the manager. Runs on an X server (its own entry).
  void progressWindowAsksForNoBoxes() {
#ifdef TRELVO2_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
      QSKIP("the window manager's hints are X11's");
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11 && x11->connection());
    QString stopWord;
    TForm24 window(stopWord, f.form.get());
    window.show();
    xcb_connection_t* c = x11->connection();
    // sizeof counts the terminating NUL, hence the "- 1" in the length passed below.
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr);
    QVERIFY(atom);
    // Reads up to five 32-bit values of the hints property on the window's own X id.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()),
                                                atom->atom, XCB_ATOM_ANY, 0, 5),
                               nullptr);
    // The atom reply is freed before QVERIFY, which returns early on failure and would otherwise
    // leak it.
    std::free(atom);
    QVERIFY(reply);
    std::uint32_t hints[5] = {};
    // The hints are copied only when the property holds exactly five 32-bit values. A shorter
    // property leaves the buffer zeroed and fails the check after the reply is freed.
    const bool whole = xcb_get_property_value_length(reply) == static_cast<int>(sizeof hints);
    if (whole) std::memcpy(hints, xcb_get_property_value(reply), sizeof hints);
    std::free(reply);
    QVERIFY(whole);
    QCOMPARE(hints[0] & 3u, 3u);                      // functions and decorations are given
    QCOMPARE(hints[1] & (1u | 8u | 16u | 32u), 0u);   // not all, no minimise, maximise, close
    QCOMPARE(hints[2] & (1u | 16u | 32u | 64u), 0u);  // no boxes, no window menu
    QVERIFY(hints[2] & 8u);                           // the caption
#else
    QSKIP("built without X11");
#endif
  }
};

QTEST_MAIN(Form1Test)
#include "main_window_test.moc"
