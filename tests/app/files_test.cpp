// The document's files through the window's own items: New, Open, Save, Save As, Reload, a
// dropped file and the command-line open, with their questions, names, caption and failures.
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "file_helpers.h"
#include "form_fixture.h"

using namespace trelvo2::app;

namespace {

QString reason(int err) {
  // fromLocal8Bit because strerror's text follows the C library's locale, not UTF-16.
  return QString::fromLocal8Bit(std::strerror(err));
}

// Makes a folder unwritable for this process. The superuser writes anywhere, so as root the
// process takes an ordinary user's id meanwhile.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const QString& path) : path_(QFile::encodeName(path)) {
    ::chmod(path_.constData(), 0555);
    // dropped_ is set only when seteuid succeeds, so the destructor goes back to root only when it
    // actually left it.
    if (::geteuid() == 0) dropped_ = ::seteuid(kNobody) == 0;
  }
  ~UnwritableFolder() {
    // The id goes back before chmod, because a process running under another id cannot change the
    // mode of a folder it does not own. Mode 0755 then lets QTemporaryDir remove the folder.
    if (dropped_ && ::seteuid(0) != 0) qFatal("cannot take the superuser's id back");
    ::chmod(path_.constData(), 0755);
  }

 private:
  static constexpr uid_t kNobody = 65534;
  QByteArray path_;
  bool dropped_ = false;
};

}  // namespace

// Each test gets a new temporary folder, readable by other users, and a new window whose Open
// dialog starts in that folder. cleanup() fails a test that leaves f.prompts.unexpected above
// zero.
class FilesTest : public QObject {
  Q_OBJECT

  FormFixture f;
  std::unique_ptr<QTemporaryDir> dir;

  QString path(const QString& name) const { return dir->filePath(name); }
  // A file with the given bytes, opened through Open's dialog.
  QString open(const QString& name, const QByteArray& bytes) {
    writeBytes(path(name), bytes);
    f.prompts.inputs.push_back(path(name));
    f.trigger("Mopen");
    return path(name);
  }
  void checkNames(const QString& name, const QString& caption) {
    // Open's and Save's file names must agree, and both are empty after New.
    QCOMPARE(f.path(f.session().OpenDialog1.FileName), name);
    QCOMPARE(f.path(f.session().SaveDialog1.FileName), name);
    QCOMPARE(f.form->windowTitle(), caption);
  }

 private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    // Readable by another user: see UnwritableFolder.
    ::chmod(QFile::encodeName(dir->path()).constData(), 0755);
    f.create();
    f.session().OpenDialog1.InitialDir = f.local(dir->path());  // as the settings may give it
  }
  void cleanup() {
    QCOMPARE(f.prompts.unexpected, 0);
    f.destroy();
  }

  void fileItemsAreEnabled() {
    for (const char* name : {"Mnew", "Mopen", "Msave", "MTsave1", "Mreload", "Mfileinfo1",
                             "ToolButton2", "ToolButton3", "ToolButton20"}) {
      // QVERIFY2 puts the failing action's name in the message.
      QVERIFY2(f.action(name)->isEnabled(), name);
    }
  }

  void openLoads_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("document");
    // A UTF-16 file with its mark is converted and every line, the last too, ends with CRLF.
    QTest::newRow("UTF-16 with its mark") << QByteArray(
                                                 "\xff\xfe"
                                                 "a\0\r\0\n\0b\0",
                                                 10)
                                          << QByteArray("a\r\nb\r\n");
    QTest::newRow("UTF-16 Japanese")
        << QByteArray("\xff\xfe\x42\x30", 4) << QByteArray("\x82\xa0\r\n");
    // NUL bytes become spaces and no line break is added.
    QTest::newRow("NUL bytes") << QByteArray("a\0b", 3) << QByteArray("a b");
    // A file holding only the mark keeps its two bytes as text.
    QTest::newRow("only the mark") << QByteArray("\xff\xfe") << QByteArray("\xff\xfe");
    // A bare LF becomes CRLF, but a final line break is not added here, unlike the UTF-16 rows.
    QTest::newRow("LF breaks") << QByteArray("a\nb") << QByteArray("a\r\nb");
  }
  void openLoads() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, document);
    f.session().OpenDialog1.InitialDir = f.local(dir->path());
    const QString name = open(QStringLiteral("メモ.txt"), file);
    QCOMPARE(f.text(), document);
    QVERIFY(!f.doc().Modified());
    checkNames(name, QStringLiteral("Trelvo － メモ.txt"));
    // Open points the save dialog's folder at the opened file's folder.
    QCOMPARE(f.path(f.session().SaveDialog1.InitialDir), dir->path());
    // Panel 2 is the modified marker, empty right after a load.
    QCOMPARE(f.panel(2), QString());

    QCOMPARE(f.prompts.fileDialogs.size(), 1);
    const FileDialogRequest& shown = f.prompts.fileDialogs[0];
    // Open's request has no title and no name, starts in InitialDir, defaults to txt and offers
    // five filters in this order.
    QCOMPARE(shown.title, QString());
    QCOMPARE(shown.folder, dir->path());
    QCOMPARE(shown.name, QString());
    QCOMPARE(shown.defaultSuffix, QStringLiteral("txt"));
    QStringList types;
    for (const FileType& t : shown.types) types << t.label + u'=' + t.patterns;
    QCOMPARE(types, QStringList({"テキスト(txt)=*.txt",
                                 "ドキュメント=*.txt *.doc *.me *.htm *.html *.tex *.sty",
                                 "HTML=*.htm *.html", "TeX=*.tex *.sty", "すべて=*"}));
  }

  // Which command asks, with what, and whether the document is replaced.
  void changedDocumentQuestions_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("question");  // empty: none asked
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("replaced");
    const QString openQ = QStringLiteral("テキストが変更されています。読み込んでよろしいですか？");
    const QString newQ = QStringLiteral("テキストが変更されています。削除しますか？");
    // Open asks nothing for an empty document even when it is marked modified, while New still
    // asks.
    QTest::newRow("open, unchanged") << "Mopen" << QByteArray("x") << false << "" << false << true;
    QTest::newRow("open, changed but empty")
        << "Mopen" << QByteArray() << true << "" << false << true;
    QTest::newRow("open, changed, no")
        << "Mopen" << QByteArray("x") << true << openQ << false << false;
    QTest::newRow("open, changed, yes")
        << "Mopen" << QByteArray("x") << true << openQ << true << true;
    QTest::newRow("new, unchanged") << "Mnew" << QByteArray("x") << false << "" << false << true;
    QTest::newRow("new, changed but empty")
        << "Mnew" << QByteArray() << true << newQ << true << true;
    QTest::newRow("new, changed, no")
        << "Mnew" << QByteArray("x") << true << newQ << false << false;
  }
  void changedDocumentQuestions() {
    QFETCH(QString, command);
    QFETCH(QByteArray, text);
    QFETCH(bool, modified);
    QFETCH(QString, question);
    QFETCH(bool, answer);
    QFETCH(bool, replaced);
    writeBytes(path("b.txt"), "new");
    f.setText(text);
    f.doc().SetModified(modified);
    // An answer is queued only for rows expecting a question, so any other question finds none.
    if (!question.isEmpty()) f.prompts.answers.push_back(answer);
    // Only a command that goes on shows its dialog.
    if (command == "Mopen" && replaced) f.prompts.inputs.push_back(path("b.txt"));
    f.trigger(command.toUtf8().constData());
    QCOMPARE(f.prompts.asked, question.isEmpty() ? QStringList() : QStringList{question});
    // New leaves an empty document. A replaced document is unmodified, and a kept one keeps its
    // flag.
    const QByteArray after = command == "Mopen" ? QByteArray("new") : QByteArray();
    QCOMPARE(f.text(), replaced ? after : text);
    QCOMPARE(f.doc().Modified(), !replaced && modified);
  }

  void newEmptiesTheNamesAndKeepsThePropertyPanels() {
    const QString name = open("a.txt", "abc");
    // The size panel is read before New to show that New leaves panel 3 as it was while clearing
    // panels 1 and 2.
    const QString size = f.panel(3);
    QCOMPARE(size, QStringLiteral(" 3 byte"));
    f.trigger("Mnew");
    checkNames(QString(), QStringLiteral("Trelvo － 新規文書"));
    QCOMPARE(f.text(), QByteArray());
    QCOMPARE(f.panel(1), QString());
    QCOMPARE(f.panel(2), QString());
    QCOMPARE(f.panel(3), size);
    QCOMPARE(f.path(f.session().OpenDialog1.InitialDir), dir->path());
  }

  // The document, the names and the caption stay as they were; the error names the file.
  void unreadableFile_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("open") << "open";
    QTest::newRow("drop") << "drop";
  }
  void unreadableFile() {
    QFETCH(QString, how);
    const QString name = open("a.txt", "abc");
    f.edit("changed");
    const QString missing = path("gone.txt");
    // The true answer lets Open go on if it asks about the edit.
    f.prompts.answers.push_back(true);
    if (how == "open") {
      f.prompts.inputs.push_back(missing);
      f.trigger("Mopen");
    } else {
      drop({missing});
    }
    // The error names the missing file. The document, names, caption, Open's folder and the
    // modified flag all stay as they were.
    QCOMPARE(f.prompts.errors,
             QStringList{
                 QStringLiteral("ファイル \"%1\" は開けません。%2.").arg(missing, reason(ENOENT))});
    checkNames(name, QStringLiteral("Trelvo － a.txt"));
    QCOMPARE(f.path(f.session().OpenDialog1.InitialDir), dir->path());
    QCOMPARE(f.text(), QByteArray("changed"));
    QVERIFY(f.doc().Modified());
  }

  void unwritable_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("readOnlyFolder");  // else the file itself is read-only
    // err is the errno the message expects: EACCES for permissions, and ENOENT for a folder that
    // does not exist.
    QTest::addColumn<int>("err");
    QTest::newRow("save in a read-only folder") << "Msave"
                                                << "ro/memo.txt" << true << EACCES;
    QTest::newRow("save as in a read-only folder") << "MTsave1"
                                                   << "ro/new.txt" << true << EACCES;
    QTest::newRow("save over a read-only file") << "Msave"
                                                << "ro/memo.txt" << false << EACCES;
    QTest::newRow("save as over a read-only file") << "MTsave1"
                                                   << "ro/memo.txt" << false << EACCES;
    QTest::newRow("save as in a missing folder") << "MTsave1"
                                                 << "gone/new.txt" << false << ENOENT;
  }
  void unwritable() {
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(bool, readOnlyFolder);
    QFETCH(int, err);
    QVERIFY(QDir(dir->path()).mkdir("ro"));
    writeBytes(path("ro/memo.$$$"), "older");  // an earlier save's backup
    const QString name = open("ro/memo.txt", "old");
    f.edit("new text");
    if (command == "MTsave1") f.prompts.inputs.push_back(path(target));
    if (readOnlyFolder) {
      // The guard lives only around the trigger, so the folder is writable again before the checks
      // and before QTemporaryDir removes it.
      UnwritableFolder readOnly(path("ro"));
      f.trigger(command.toUtf8().constData());
    } else {
      ::chmod(QFile::encodeName(name).constData(), 0444);
      f.trigger(command.toUtf8().constData());
    }
    // The message names the target, which for Save is the current file.
    QCOMPARE(f.prompts.errors, QStringList{QStringLiteral("ファイル \"%1\" を作成できません。%2.")
                                               .arg(path(target), reason(err))});
    QVERIFY(f.doc().Modified());
    checkNames(name, QStringLiteral("Trelvo － memo.txt"));
    QCOMPARE(readBytes(path("ro/memo.txt")), QByteArray("old"));
    QCOMPARE(readBytes(path("ro/memo.$$$")), QByteArray("older"));
    // No file is added to the folder, neither a new backup nor a partial save.
    QCOMPARE(QDir(path("ro")).entryList(QDir::Files), QStringList({"memo.$$$", "memo.txt"}));
  }

  // A Shift_JIS name under a UTF-8 locale comes back from the dialogs with replacement
  // characters; Open, Save and the command line still reach the very file.
  void nameInAnotherCharacterSet() {
    // These bytes are not valid UTF-8, so under a UTF-8 locale decodeName gives replacement
    // characters. The QVERIFY checks that the test really runs that way.
    const QByteArray raw = QFile::encodeName(dir->path()) + "/\x83\x65\x83\x58\x83\x67.txt";
    const QString shown = QFile::decodeName(raw);
    QVERIFY(shown.contains(QChar::ReplacementCharacter));
    { std::ofstream(raw.toStdString(), std::ios::binary) << "old"; }
    f.prompts.inputs.push_back(shown);
    f.trigger("Mopen");
    QVERIFY(f.prompts.errors.isEmpty());
    QCOMPARE(f.text(), QByteArray("old"));
    // The dialog handed back the lossy name, yet the stored name is the raw bytes.
    QCOMPARE(f.session().OpenDialog1.FileName, raw.toStdString());
    f.edit("new");
    f.trigger("Msave");
    QVERIFY(f.prompts.errors.isEmpty());
    std::ifstream in(raw.toStdString(), std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), std::string("new"));
    // Opening by the lossy command-line name reaches the same file, now holding the saved text.
    f.form->openCommandLine({shown});
    QCOMPARE(f.text(), QByteArray("new"));
    // The backup name replaces the four bytes of .txt with .$$$ on the raw name.
    const QByteArray backup = raw.left(raw.size() - 4) + ".$$$";
    // std::filesystem counts entries under their native bytes. 2 means no extra file was made
    // under a decoded name.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(f.local(dir->path())),
                           std::filesystem::directory_iterator()),
             2);  // the file and its backup, under their own bytes
    // Qt's own clean-up cannot spell these names.
    QCOMPARE(::unlink(raw.constData()), 0);
    QCOMPARE(::unlink(backup.constData()), 0);
  }

  // Such a name shows as Shift_JIS, and Save As to it asks first, as the save dialog asks for a
  // file it lists.
  void nameInShiftJisShowsAndIsNotReplacedUnasked() {
    const QByteArray raw = QFile::encodeName(dir->path()) + "/\x83\x65\x83\x58\x83\x67.txt";
    { std::ofstream(raw.toStdString(), std::ios::binary) << "old"; }
    // Reads the file by its raw name each time it is called.
    const auto rawBytes = [&] {
      std::ifstream in(raw.toStdString(), std::ios::binary);
      return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    };
    f.form->openCommandLine({QFile::decodeName(raw)});
    // The caption shows the raw name read as Shift_JIS.
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － テスト.txt"));
    f.edit("new");
    const QString shown = dir->path() + QStringLiteral("/テスト.txt");
    // The first Save As gets the shown name, the replace question is declined, and the dialog
    // comes up again and is cancelled with nullopt. fileDialogs[1] is that second request, filled
    // in with the name.
    f.prompts.inputs = {shown, std::nullopt};
    f.prompts.answers = {false};
    f.trigger("MTsave1");
    QCOMPARE(f.prompts.asked.size(), 1);
    QVERIFY(f.prompts.asked.value(0).contains(QStringLiteral("テスト.txt")));
    QCOMPARE(f.prompts.fileDialogs.value(1).name, shown);  // asked again for a name
    QCOMPARE(rawBytes(), QByteArray("old"));
    f.prompts.inputs = {shown};
    f.prompts.answers = {true};
    // This time the answer is yes, and the file under the raw name is overwritten.
    f.trigger("MTsave1");
    QCOMPARE(rawBytes(), QByteArray("new"));
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － テスト.txt"));
    QCOMPARE(f.prompts.unexpected, 0);
    // One entry means Save As wrote over the raw-named file and made neither a second file nor a
    // backup.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(f.local(dir->path())),
                           std::filesystem::directory_iterator()),
             1);
    QCOMPARE(::unlink(raw.constData()), 0);
  }

  // Open leaves the open dialog's folder as it was and starts the save dialog there.
  void openKeepsTheOpenFolder() {
    QVERIFY(QDir(dir->path()).mkdir("sub"));
    f.session().OpenDialog1.InitialDir = f.local(dir->path());
    f.session().SaveDialog1.InitialDir = f.local(path("elsewhere"));
    open("sub/a.txt", "abc");
    QCOMPARE(f.path(f.session().OpenDialog1.InitialDir), dir->path());
    // The save dialog starts in the open dialog's folder, not in the file's folder sub.
    QCOMPARE(f.path(f.session().SaveDialog1.InitialDir), dir->path());
    f.prompts.inputs.push_back(path("sub/b.txt"));
    f.trigger("MTsave1");
    // Save As into sub keeps the save dialog's folder where it was and stores the new name.
    QCOMPARE(f.path(f.session().SaveDialog1.InitialDir), dir->path());
    QCOMPARE(f.path(f.session().SaveDialog1.FileName), path("sub/b.txt"));
  }

  // The backup holds the file as it was before the first save, also after the second.
  void backupAcrossTwoSaves() {
    const QString name = open("memo.txt", "first");
    for (const QByteArray& text : {QByteArray("second"), QByteArray("third")}) {
      f.edit(text);
      // Panel 2 reads 変更 while the document is modified.
      QCOMPARE(f.panel(2), QStringLiteral(" 変更 "));
      f.trigger("Msave");
      QCOMPARE(readBytes(name), text);
      // The backup gets the file's contents before the first save, "first", and the second save
      // leaves it alone.
      QCOMPARE(readBytes(path("memo.$$$")), QByteArray("first"));
      QVERIFY(!f.doc().Modified());
      QCOMPARE(f.panel(2), QString());
      checkNames(name, QStringLiteral("Trelvo － memo.txt"));
    }
    QVERIFY(f.prompts.fileDialogs.size() == 1);  // Open's only
  }

  void saveOfANewDocumentIsSaveAs() {
    f.edit("\x82\xa0\r\nb");
    f.prompts.inputs.push_back(std::nullopt);  // the dialog cancelled
    // Save with no file goes to Save As. Cancelling it gives no error, leaves the document
    // modified and keeps the caption without a file name.
    f.trigger("Msave");
    QCOMPARE(f.prompts.fileDialogs.size(), 1);
    QVERIFY(f.prompts.errors.isEmpty());
    QVERIFY(f.doc().Modified());
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo2"));

    f.prompts.inputs.push_back(path("rich.rtf"));
    // With a dialog answer queued, the toolbar button saves the new document under rich.rtf.
    f.trigger("ToolButton20");
    QCOMPARE(readBytes(path("rich.rtf")), QByteArray("\x82\xa0\r\nb"));
    // There was no file before, so no backup appears.
    QVERIFY(!QFile::exists(path("rich.$$$")));
    QVERIFY(!f.doc().Modified());
    checkNames(path("rich.rtf"), QStringLiteral("Trelvo － rich.rtf"));
    // Five bytes: two, then CR LF, then b.
    QCOMPARE(f.panel(3), QStringLiteral(" 5 byte"));

    const FileDialogRequest& shown = f.prompts.fileDialogs[1];
    QCOMPARE(shown.title, QStringLiteral("ﾃｷｽﾄに名前を付けて保存"));
    QCOMPARE(shown.defaultSuffix, QStringLiteral("txt"));
    QStringList types;
    for (const FileType& t : shown.types) types << t.label + u'=' + t.patterns;
    QCOMPARE(types, QStringList({"ﾃｷｽﾄ(*.txt)=*.txt", "ﾘｯﾁﾃｷｽﾄ(*.rtf)=*.rtf", "すべて=*"}));
  }

  void saveAsStartsWithTheCurrentName() {
    const QString name = open("a.txt", "abc");
    // The name is cleared first, so the name filled into the dialog must come from the current
    // file.
    f.session().SaveDialog1.FileName.clear();
    f.prompts.inputs.push_back(std::nullopt);
    f.trigger("MTsave1");
    QCOMPARE(f.prompts.fileDialogs.last().name, name);
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Trelvo － a.txt"));
  }

  void reloadReadsTheFileAgain() {
    const QString name = open("a.txt", "abc");
    f.edit("edited");
    writeBytes(name, "on disk\n");
    f.prompts.answers = {false, true};  // Open's question: the edits stay, then they go
    f.trigger("Mreload");
    QCOMPARE(f.text(), QByteArray("edited"));
    f.trigger("Mreload");
    // Both Reloads ask Open's question because of the edit. After the yes, the LF becomes CRLF,
    // and panel 3 shows the file's 8 bytes on disk.
    QCOMPARE(
        f.prompts.asked,
        QStringList(2, QStringLiteral("テキストが変更されています。読み込んでよろしいですか？")));
    QCOMPARE(f.text(), QByteArray("on disk\r\n"));
    QVERIFY(!f.doc().Modified());
    QCOMPARE(f.panel(2), QString());
    QCOMPARE(f.panel(3), QStringLiteral(" 8 byte"));
    checkNames(name, QStringLiteral("Trelvo － a.txt"));
  }

  void reloadWithoutAFileDoesNothing() {
    f.edit("typed");
    // With no file, Reload keeps the edit and reports nothing.
    f.trigger("Mreload");
    QCOMPARE(f.text(), QByteArray("typed"));
    QVERIFY(f.prompts.errors.isEmpty());
  }

  void aDroppedFileOpens() {
    const QStringList files = {path("one.txt"), path("two.txt"), path("three.txt")};
    // Each file holds its base name, so the text tells which one opened.
    for (const QString& file : files) writeBytes(file, QFileInfo(file).baseName().toUtf8());
    drop(files);
    // Only the first dropped file opens.
    QCOMPARE(f.text(), QByteArray("one"));
    QVERIFY(!f.doc().Modified());
    checkNames(files[0], QStringLiteral("Trelvo － one.txt"));
    QCOMPARE(f.panel(3), QStringLiteral(" 3 byte"));
  }

  void commandLineOpen_data() {
    QTest::addColumn<QStringList>("args");  // "%1" stands for the test's folder
    QTest::addColumn<QString>("file");      // empty: nothing opens
    // Blanks split the path into separate arguments, and the window joins them back with spaces.
    QTest::newRow("blanks as separate arguments")
        << QStringList({"%1/My", "Docs/a", "b.txt"}) << "My Docs/a b.txt";
    // The wildcard matches both a b.txt and c.txt, and a b.txt is the one that opens.
    QTest::newRow("wildcards take the first match")
        << QStringList({"%1/My", "Docs/*.txt"}) << "My Docs/a b.txt";
    QTest::newRow("nothing matches") << QStringList({"%1/My", "Docs/none.txt"}) << "";
  }
  void commandLineOpen() {
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QVERIFY(QDir(dir->path()).mkdir("My Docs"));
    writeBytes(path("My Docs/a b.txt"), "a\r\n");
    writeBytes(path("My Docs/c.txt"), "c\r\n");
    for (QString& arg : args) arg.replace(QStringLiteral("%1"), dir->path());
    f.form->openCommandLine(args);
    const QString folder = path("My Docs") + u'/';
    if (file.isEmpty()) {
      // The error names the joined path.
      QCOMPARE(f.prompts.errors, QStringList{QStringLiteral("ファイル \"%1\" は開けません。%2.")
                                                 .arg(folder + "none.txt", reason(ENOENT))});
      checkNames(QString(), QStringLiteral("Trelvo2"));
      QCOMPARE(f.path(f.session().OpenDialog1.InitialDir), dir->path());  // put back
      return;
    }
    QVERIFY(f.prompts.errors.isEmpty());
    QCOMPARE(f.text(), QByteArray("a\r\n"));
    checkNames(path(file), QStringLiteral("Trelvo － a b.txt"));
    // Command-line open moves both dialogs' folders to the file's folder, unlike Open. The folder
    // ends with a slash here.
    QCOMPARE(f.path(f.session().OpenDialog1.InitialDir), folder);
    QCOMPARE(f.path(f.session().SaveDialog1.InitialDir), folder);
    // Panel 1 shows the line count between full-width spaces.
    QCOMPARE(f.panel(1), QStringLiteral("　1 行　"));
    QCOMPARE(f.panel(3), QStringLiteral(" 3 byte"));
  }

 private:
  // Files let go over the editor, as the desktop delivers them.
  void drop(const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files) urls << QUrl::fromLocalFile(file);
    // data stays on the stack while both events point at it, so it must outlive both sendEvent
    // calls.
    data.setUrls(urls);
    // viewport() is the widget of a scroll area that receives drag and drop events.
    QWidget* target = f.form->RichEdit1->viewport();
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // The drag must be accepted on entering, or Qt delivers no drop to that widget.
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    QVERIFY(dropped.isAccepted());
  }
};

// QTEST_MAIN builds the application object the widgets need and runs the private slots, with init
// and cleanup around each test.
QTEST_MAIN(FilesTest)
#include "files_test.moc"
