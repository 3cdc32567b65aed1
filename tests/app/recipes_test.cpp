// Command undo and recipes in the window: a command taken back and run forward again, commands
// recorded through the menus and dialogs, saved, and replayed in the window and by trelvo2-cli
// with the same bytes.
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "app/dialogs/progress_window.h"
#include "app/platform/sjis_qstring.h"
#include "app/window/command_undo.h"
#include "form_fixture.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace {

QByteArray sjis(const char* utf8) {
  return QByteArray::fromStdString(toSjis(QString::fromUtf8(utf8)));
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return file.readAll();
}

}  // namespace

class RecipesTest : public QObject {
  Q_OBJECT

  FormFixture f;
  QTemporaryDir dir;

  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("write");
    return path;
  }

  // A document as the user left it after typing into a named file.
  void start(const QByteArray& text) {
    f.setText(text);
    f.session().OpenDialog1.FileName = "/tmp/メモ.txt";
    f.form->SetTitleFile(QStringLiteral("メモ.txt"));
    f.doc().SetSelection(2, 1);
    f.doc().SetModified(false);
    f.form->UpdateCaretPanels();
  }

  // The commands a user runs on a mail, each answered in its dialog; one cancelled.
  void runRecordedCommands() {
    f.prompts.inputs.push_back(QStringLiteral("広告"));
    f.trigger("Mdeleteline1");
    f.prompts.lists.push_back(QList<QByteArray>{sjis(">"), sjis("　")});
    f.trigger("Mrenzoku1");
    f.prompts.columnAnswers.push_back(std::nullopt);
    f.trigger("Mcolumndelete");
    f.prompts.replaceTexts.push_back(QList<QByteArray>{sjis("様"), sjis("さん \"\\")});
    f.trigger("Mreplaceall");
    f.trigger("MtrimR1");
    f.trigger("Mtrim1");
    f.prompts.columnAnswers.push_back(QStringList{QStringLiteral("2"), QStringLiteral("1")});
    f.trigger("Mcolumndelete");
  }

  QByteArray runCli(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(TRELVO2_CLI_PATH), args);
    if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
      qWarning("%s", cli.readAllStandardError().constData());
      return "(failed)";
    }
    return cli.readAllStandardOutput();
  }

 private slots:
  void init() {
    f.create();
    QVERIFY(dir.isValid());
  }
  void cleanup() { f.destroy(); }

  void commandUndoStandsAfterRedo() {
    const QList<QAction*> items = f.form->findChild<QMenu*>(QStringLiteral("Medit1"))->actions();
    QCOMPARE(items.indexOf(f.action("McommandUndo")), items.indexOf(f.action("Mredo")) + 1);
    QCOMPARE(items.indexOf(f.action("McommandRedo")), items.indexOf(f.action("Mredo")) + 2);
    QCOMPARE(f.action("McommandUndo")->text(), QStringLiteral("コマンドを元に戻す(&K)"));
    QCOMPARE(f.action("McommandUndo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Z")));
    QCOMPARE(f.action("McommandRedo")->text(), QStringLiteral("コマンドをやり直す"));
    QCOMPARE(f.action("McommandRedo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Y")));
  }

  // A wrong 空行を削除 on an edited document: the edits come back with the caret, the flag and
  // the caption; the command's own undo record stays as the buffer has it.
  void aCommandIsTakenBackAndRunForwardAgain() {
    start("a\r\n\r\nb\r\n");
    f.edit("a\r\n\r\nb\r\nmine\r\n");
    f.doc().SetSelection(3, 2);
    f.trigger("Mdeleteline1");  // cancelled: nothing to take back
    f.openEditMenu();
    QVERIFY(!f.action("McommandUndo")->isEnabled());
    f.prompts.inputs.push_back(QStringLiteral("b"));
    f.trigger("Mdeleteline1");
    QCOMPARE(f.text(), QByteArray("a\r\n\r\nmine\r\n"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － メモ.txt（行削除）"));
    f.openEditMenu();
    QVERIFY(!f.action("Mundo")->isEnabled());
    QVERIFY(f.action("McommandUndo")->isEnabled());
    QVERIFY(!f.action("McommandRedo")->isEnabled());

    f.trigger("McommandUndo");
    QCOMPARE(f.text(), QByteArray("a\r\n\r\nb\r\nmine\r\n"));
    QCOMPARE(f.doc().SelStart(), Pos(3));
    QCOMPARE(f.doc().SelLength(), Pos(2));
    QVERIFY(f.doc().Modified());
    QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － メモ.txt"));
    QCOMPARE(f.panel(0), QStringLiteral("　2 行　1 列　"));
    f.openEditMenu();
    QVERIFY(!f.action("McommandUndo")->isEnabled());
    QVERIFY(f.action("McommandRedo")->isEnabled());

    f.trigger("McommandRedo");
    QCOMPARE(f.text(), QByteArray("a\r\n\r\nmine\r\n"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － メモ.txt（行削除）"));

    // Typing after the command: nothing typed is ever lost by it.
    QTest::keyClicks(f.form->RichEdit1, QStringLiteral("z"));
    const QByteArray typed = f.text();
    f.openEditMenu();
    QVERIFY(!f.action("McommandUndo")->isEnabled());
    // The item, enabled again once the menu closes for its key, tests for itself.
    emit f.form->findChild<QMenu*>(QStringLiteral("Medit1"))->aboutToHide();
    QVERIFY(f.action("McommandUndo")->isEnabled());
    f.trigger("McommandUndo");
    QCOMPARE(f.text(), typed);
    QCOMPARE(f.prompts.errors, QStringList());
  }

  void anExtendedOpenIsTakenBack() {
    start("old\r\n");
    f.session().SaveDialog1.FileName = "/tmp/メモ.txt";
    f.prompts.inputs.push_back(writeFile(QStringLiteral("u.txt"), "\xe3\x81\x82\n"));
    f.trigger("Mutf8tosjis");
    QCOMPARE(f.text(), sjis("あ\r\n"));
    f.trigger("McommandUndo");
    QCOMPARE(f.text(), QByteArray("old\r\n"));
    QCOMPARE(f.session().OpenDialog1.FileName, std::string("/tmp/メモ.txt"));
    QCOMPARE(f.session().SaveDialog1.FileName, std::string("/tmp/メモ.txt"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － メモ.txt"));
    QVERIFY(!f.doc().Modified());
  }

  // Recorded through the menus and dialogs, saved, then replayed in the window and by
  // trelvo2-cli: the same bytes, on the recorded document and on another one.
  void aRecordedRecipeGivesTheSameBytesEverywhere() {
    const QByteArray mail =
        sjis("> 田中様\r\n\r\n広告です\r\nxyz  \r\n　本文 様\r\n\r\n\r\n>> 引用\r\n");
    const QByteArray other = sjis("広告\r\n>山田様 \r\n\r\nabc\r\nd\r\n");
    start(mail);
    f.trigger("MrecordStart");
    auto* recordingPanel = f.form->findChild<QLabel*>(QStringLiteral("RecordingPanel"));
    QVERIFY(recordingPanel && recordingPanel->isVisible());
    QCOMPARE(recordingPanel->text(), QStringLiteral("記録中"));
    QVERIFY(!f.action("MrecordStart")->isEnabled());
    runRecordedCommands();
    f.trigger("MrecordStop");
    QVERIFY(!recordingPanel->isVisible());
    const QByteArray recorded = f.text();
    // Column 2 of a line starting with a double-byte character falls inside it: the
    // character goes.
    QCOMPARE(recorded, sjis(" 中さん \"\\\r\nxz\r\n文 さん \"\\\r\n 用\r\n"));

    const QString recipe = dir.filePath(QStringLiteral("mail.recipe"));
    f.prompts.inputs.push_back(recipe);
    f.trigger("MrecipeSave");
    QCOMPARE(readFile(recipe), QByteArray("# trelvo2 recipe\n"
                                          "delete-lines-with --phrase=広告\n"
                                          "delete-phrases --list=\">\\r\\n　\\r\\n\"\n"
                                          "replace-all --find=様 --replace=\"さん \\\"\\\\\"\n"
                                          "trim-right\n"
                                          "delete-empty-lines\n"
                                          "delete-columns --start=2 --width=1\n"));

    for (const QByteArray& input : {mail, other}) {
      start(input);
      f.prompts.inputs.push_back(recipe);
      f.trigger("MrecipeRun");
      const QByteArray window = f.text();
      if (input == mail) QCOMPARE(window, recorded);
      QCOMPARE(runCli({QStringLiteral("--recipe=") + recipe, writeFile("in.txt", input)}), window);
      // One command for command undo.
      f.trigger("McommandUndo");
      QCOMPARE(f.text(), input);
    }
    QCOMPARE(f.prompts.errors, QStringList());
  }

  // A failing step and キャンセル in the progress window leave the document as it was.
  void aStoppedOrFailedRecipeChangesNothing() {
    const QString failing = writeFile(
        QStringLiteral("bad.recipe"),
        "# trelvo2 recipe\ndelete-empty-lines\nreplace-regex --find=( --replace=x --fold=1\n");
    start("a\r\n\r\nb\r\n");
    f.form->runGuarded([&] { f.form->runRecipeFile(failing); });
    QCOMPARE(f.text(), QByteArray("a\r\n\r\nb\r\n"));
    QCOMPARE(f.prompts.errors.size(), 1);
    QVERIFY2(f.prompts.errors[0].startsWith(failing + QStringLiteral(":3: ")),
             qPrintable(f.prompts.errors[0]));

    const QString good = writeFile(QStringLiteral("good.recipe"),
                                   "# trelvo2 recipe\ndelete-empty-lines\ntrim-right\n");
    QTimer::singleShot(0, [this] {
      auto* progress = f.form->findChild<TForm24*>();
      if (progress) progress->BitBtn1->click();
    });
    f.form->runGuarded([&] { f.form->runRecipeFile(good); });
    QCOMPARE(f.text(), QByteArray("a\r\n\r\nb\r\n"));
    QVERIFY(!f.doc().Modified());
    QVERIFY(!f.form->commandUndo().canUndo());

    // Read whole first: a recipe with a fault runs nothing and names its line.
    const QString broken = writeFile(QStringLiteral("broken.recipe"),
                                     "# trelvo2 recipe\ndelete-empty-lines\nno-such\n");
    f.form->runGuarded([&] { f.form->runRecipeFile(broken); });
    QCOMPARE(f.text(), QByteArray("a\r\n\r\nb\r\n"));
    QCOMPARE(f.prompts.errors.value(1),
             broken + QStringLiteral(":3: コマンド 'no-such' はありません."));
  }

  void theLastFiveRecipesRunAreListed() {
    QStringList paths;
    for (int i = 0; i < 6; ++i) {
      paths << writeFile(QStringLiteral("r%1.recipe").arg(i), "# trelvo2 recipe\ntrim-right\n");
      f.form->runRecipeFile(paths.back());
    }
    f.form->runRecipeFile(paths[2]);
    f.reopen();  // kept in the settings file
    QStringList listed;
    for (QAction* item : f.form->findChild<QMenu*>(QStringLiteral("Mrecipe"))->actions()) {
      if (item->objectName().startsWith(QStringLiteral("MrecipeRecent")) && !item->isSeparator())
        listed << item->text();
    }
    QCOMPARE(listed, QStringList({"&1 r2.recipe", "&2 r5.recipe", "&3 r4.recipe", "&4 r3.recipe",
                                  "&5 r1.recipe"}));
    start("a  \r\n");
    f.trigger("MrecipeRecent2");
    QCOMPARE(f.text(), QByteArray("a\r\n"));
  }
};

QTEST_MAIN(RecipesTest)
#include "recipes_test.moc"
