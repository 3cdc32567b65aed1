// Document commands in the window: every menu item and button agrees with its command's row,
// parameters are asked through the prompts, and the frame (changed marker, caption marker,
// message box, errors, the progress window and its Cancel) does what the row declares.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include "app/dialogs/progress_window.h"
#include "commands/frame/command_table.h"
#include "commands/frame/menu_outline.h"
#include "commands/frame/progress.h"
#include "form_fixture.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace {

QString fromUtf8(std::string_view text) {
  // The table fields are string_views, so the length is passed explicitly rather than relying on a
  // terminating NUL.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The captions of the menus above an action, joined as the rows write them.
QString menuPath(QAction* action, QWidget* root) {
  QStringList path;
  // Walks up from the action's first associated menu through parent menus to root, prepending
  // titles, so an action in submenu B of menu A gives "A › B"; an action in no menu gives "".
  for (QObject* p = action->associatedObjects().value(0); p && p != root; p = p->parent()) {
    auto* menu = qobject_cast<QMenu*>(p);
    if (!menu || menu == root) break;
    path.prepend(menu->title());
  }
  return path.join(QStringLiteral(" › "));
}

// What the test commands saw while they ran.
struct Seen {
  // Each flag starts true and is ANDed per unit, so it turns false once the editor or menus are
  // seen disabled.
  bool editorEnabled = true;
  bool menusEnabled = true;
  int units = 0;
  QString progressCaption;  // of the progress window, as the Cancel button was pressed
};
// Shared with the test commands, which receive only a CommandContext.
Seen seen;
TForm1* formUnderTest = nullptr;

commands::CommandResult countLines(commands::CommandContext& context) {
  const int lines = context.doc.Lines().Count();
  context.doc.Lines().Add(std::to_string(context.params.integer("step")));
  return {.message = std::to_string(lines) + "　行抽出しました！",
          .messageKind = commands::MessageKind::Information};
}

const commands::CommandDecl kCountRow{
    .name = "count-test",
    .frame = {.markChanged = true, .captionMarker = "（行抽出）"},
    .params = {{.name = "step",
                .kind = commands::ParamKind::Integer,
                .ask = commands::Ask::InputBox,
                .caption = "手順",
                .prompt = "数",
                .initial = {[](const TextBuffer&) { return std::string("1"); }, "1"}}},
    .run = countLines};

commands::CommandResult addColumns(commands::CommandContext& context) {
  // The whole text becomes "start,width", so a test reads the parsed integers back from the
  // document.
  context.doc.SetText(std::to_string(context.params.integer("start")) + "," +
                      std::to_string(context.params.integer("width")));
  return {};
}

const commands::CommandDecl kColumnRow{
    .name = "column-test",
    .params = {{.name = "start",
                .kind = commands::ParamKind::Integer,
                .ask = commands::Ask::Dialog,
                .prompt = "何桁目から(1-9999)",
                .initial = {[](const TextBuffer& doc) {
                              // The 1-based caret column: SelStart minus the start of the caret's
                              // line plus 1; with the selection starting at 2 on a first line this
                              // gives 3.
                              return std::to_string(doc.SelStart() -
                                                    doc.LineIndex(doc.LineFromChar(-1)) + 1);
                            },
                            "the caret column"},
                .integer = {.hasFallback = true, .fallback = 1}},
               {.name = "width",
                .kind = commands::ParamKind::Integer,
                .ask = commands::Ask::Dialog,
                .prompt = "何文字分(1-9999)",
                .initial = {[](const TextBuffer& doc) { return std::to_string(doc.SelLength()); },
                            "the selection's length"},
                .integer = {.hasFallback = true, .fallback = 0}}},
    .dialog = commands::DialogDecl{commands::DialogKind::Fields, "桁削除"},
    .run = addColumns};

// The unit after which the user presses キャンセル in the progress window.
constexpr int kCancelAfter = 7;

// One line per unit, as a long command adds its lines; the progress window's Cancel button is
// pressed once kCancelAfter units are done, so the stop falls on a known unit.
commands::CommandResult slowLines(commands::CommandContext& context) {
  TForm1* form = formUnderTest;
  // The work is declared as 200 units; advance turns false once Cancel was pressed, ending the
  // loop.
  commands::LongWork work(context.progress, context.doc, "html->テキスト",
                          "htmlをテキストに変換中．．．", 200);
  for (int i = 0; i < 200 && work.advance(static_cast<std::uint64_t>(i)); ++i) {
    if (form) {
      seen.editorEnabled = seen.editorEnabled && form->RichEdit1->isEnabled();
      seen.menusEnabled = seen.menusEnabled && form->menuBar()->isEnabled();
    }
    context.doc.Lines().Add(std::to_string(i));
    ++seen.units;
    auto* window = form ? form->findChild<TForm24*>() : nullptr;
    // Pressed right after the seventh line, numbered 6, is added, so the next advance stops the
    // work.
    if (seen.units == kCancelAfter && window && window->isVisible()) {
      seen.progressCaption = window->windowTitle();
      window->BitBtn1->click();
    }
  }
  work.finish();
  return {};
}

// No parameters and no frame options: only the progress frame and its stop are under test.
const commands::CommandDecl kSlowRow{.name = "slow-test", .run = slowLines};

}  // namespace

class CommandFrameTest : public QObject {
  Q_OBJECT

  FormFixture f;

 private slots:
  void init() { f.create(); }
  void cleanup() { f.destroy(); }

  void everyItemAgreesWithItsRow() {
    for (const commands::CommandDecl& command : commands::commandTable()) {
      const auto check = [&](const commands::MenuPlace& item, QWidget* root) {
        // Caption, hint, shortcut, menu path and enabled state of each menu item must match its
        // row.
        QAction* a = f.action(std::string(item.name).c_str());
        QCOMPARE(a->text(), fromUtf8(item.caption));
        QCOMPARE(a->statusTip(), fromUtf8(item.hint));
        QCOMPARE(a->shortcut().toString(), fromUtf8(item.shortcut));
        // A name missing from the outline becomes "?", so it fails instead of matching an empty
        // path.
        QCOMPARE(menuPath(a, root), fromUtf8(commands::menuPath(item.name).value_or("?")));
        QVERIFY(a->isEnabled());
      };
      for (const auto& item : command.mainItems) check(item, f.form->menuBar());
      for (const auto& item : command.popupItems) check(item, f.form->PopupMenu1);
      // A row's tool button must carry its tooltip and status text and sit on ToolBar1.
      if (command.tool) {
        QAction* a = f.action(std::string(command.tool->name).c_str());
        QCOMPARE(a->toolTip(), fromUtf8(command.tool->tooltip));
        QCOMPARE(a->statusTip(), fromUtf8(command.tool->status));
        QVERIFY(f.form->ToolBar1->actions().contains(a));
      }
    }
  }

  void inputBoxOffersTheSelectionAndCancelChangesNothing() {
    f.setText("one two one\r\n");
    f.doc().SetSelection(0, 3);
    f.form->SetTitleFile(QStringLiteral("a.txt"));
    // The selected "one" is offered as the initial answer; the cancel leaves text, panel 2 and
    // caption as they were.
    f.prompts.inputs.push_back(std::nullopt);
    f.trigger("ToolButton9");
    QCOMPARE(f.prompts.asked,
             QStringList{QStringLiteral("一括削除|削除する語句を入力して下さい|one")});
    QCOMPARE(f.text(), QByteArray("one two one\r\n"));
    QCOMPARE(f.panel(2), QString());
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － a.txt"));

    f.prompts.inputs.push_back(QStringLiteral("one"));
    // Answering "one" through item I1 deletes both occurrences and sets the changed marker.
    f.trigger("I1");
    QCOMPARE(f.text(), QByteArray(" two \r\n"));
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    QCOMPARE(f.prompts.unexpected, 0);
  }

  void messageCaptionMarkerAndChangedMarker() {
    f.setText("a\r\nb\r\nc\r\n");
    // The caption shows the opened file's name followed by the row's caption marker, while the
    // dialog keeps the full path.
    f.session().OpenDialog1.FileName = "/tmp/メモ.txt";
    f.prompts.inputs.push_back(QStringLiteral("7"));
    const commands::CommandResult result = f.form->runCommand(kCountRow);
    QVERIFY(result.changed);
    QCOMPARE(f.text(), QByteArray("a\r\nb\r\nc\r\n7\r\n"));
    QCOMPARE(f.prompts.asked, QStringList({QStringLiteral("手順|数|1"),
                                           QStringLiteral("情報|3　行抽出しました！")}));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － メモ.txt（行抽出）"));
    QCOMPARE(f.path(f.session().OpenDialog1.FileName), QStringLiteral("/tmp/メモ.txt"));
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
  }

  void unreadableNumberIsReportedAndChangesNothing() {
    f.setText("a\r\n");
    f.form->UpdateCaretPanels();
    f.prompts.inputs.push_back(QStringLiteral("1x"));
    // runGuarded turns the rejected "1x" into an error report; nothing changes and the caption
    // stays the one without a file.
    f.form->runGuarded([&] { f.form->runCommand(kCountRow); });
    QCOMPARE(f.prompts.errors, QStringList{QStringLiteral("'1x' は整数ではありません.")});
    QCOMPARE(f.text(), QByteArray("a\r\n"));
    QCOMPARE(f.panel(2), QString());
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo2"));
  }

  void dialogAsksItsFieldsTogether() {
    f.setText("abcdef\r\n");
    f.doc().SetSelection(2, 3);
    // Both fields are asked in one prompt, their prompts and initial values each joined by commas.
    f.prompts.fieldAnswers.push_back(QStringList{QStringLiteral("4"), QStringLiteral("-")});
    f.form->runCommand(kColumnRow);
    QCOMPARE(f.prompts.asked,
             QStringList{QStringLiteral("桁削除|何桁目から(1-9999),何文字分(1-9999)|3,3")});
    QCOMPARE(f.text(), QByteArray("4,0"));  // unreadable width: its fallback

    // A nullopt answer cancels the dialog and the command reports Cancelled with the text
    // unchanged.
    f.prompts.fieldAnswers.push_back(std::nullopt);
    const commands::CommandResult cancelled = f.form->runCommand(kColumnRow);
    QCOMPARE(cancelled.status, commands::CommandResult::Status::Cancelled);
    QCOMPARE(f.text(), QByteArray("4,0"));
  }

  void cancelStopsALongCommandAndBlocksInputMeanwhile() {
    f.setText("first\r\n");
    formUnderTest = f.form.get();
    // The run must clear a stop word left behind by an earlier run.
    f.form->FStopWord = kStopWordExit;  // whatever a previous run left
    seen = {};
    f.form->runCommand(kSlowRow);
    QCOMPARE(seen.progressCaption, QStringLiteral("html->テキスト"));
    QCOMPARE(seen.units, kCancelAfter);
    QVERIFY(!seen.editorEnabled);
    QVERIFY(!seen.menusEnabled);
    const QByteArray stopLine("\x92\x86\x92\x66\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x49\r\n");
    QCOMPARE(f.text(), QByteArray("first\r\n0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n") + stopLine);
    QVERIFY(f.form->FStopWord.isEmpty());
    // The editor and menus are enabled again and the progress window is gone once the command
    // returns.
    QVERIFY(f.form->RichEdit1->isEnabled());
    QVERIFY(f.form->menuBar()->isEnabled());
    QVERIFY(!f.form->findChild<TForm24*>());
  }
};

QTEST_MAIN(CommandFrameTest)
#include "command_frame_test.moc"
