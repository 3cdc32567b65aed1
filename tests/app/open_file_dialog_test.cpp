// The open dialog lists a folder from the file system's own bytes: a file whose name is
// Shift_JIS shows decoded, and choosing it opens that very file.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/dialogs/open_dialog.h"
#include "app/dialogs/open_file_dialog.h"
#include "app/dialogs/prompts.h"
#include "app/window/main_window.h"
#include "core/text_buffer.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace {

// テキスト.txt in Shift_JIS: not valid UTF-8, so Qt's own directory walk passes it over.
const std::string kSjisName = "\x83\x65\x83\x4c\x83\x58\x83\x67.txt";
const QString kShown = QStringLiteral("テキスト.txt");

void writeRaw(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

QStringList rows(const QListWidget& list) {
  QStringList texts;
  for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
  return texts;
}

// Runs `answer` on the modal dialog once it is shown.
void whenShown(const std::function<void(OpenFileDialog&)>& answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<OpenFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) qFatal("no open dialog");
    answer(*dialog);
  });
}

}  // namespace

class OpenFileDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::string folder() const { return QFile::encodeName(dir.path()).toStdString(); }

 private slots:
  // Qt's own removal passes over the Shift_JIS names too.
  void init() {
    std::filesystem::remove_all(folder());
    QVERIFY(std::filesystem::create_directories(folder() + "/sub"));
    writeRaw(folder() + '/' + kSjisName, "sjis name");
    writeRaw(folder() + "/b.txt", "b");
    writeRaw(folder() + "/z.doc", "z");
    writeRaw(folder() + "/.hidden.txt", "h");
  }
  void cleanupTestCase() { std::filesystem::remove_all(folder()); }

  // Folders first, then the files of the chosen type, the Shift_JIS name decoded; hidden ones
  // left out.
  void listsShiftJisNamesDecoded() {
    OpenFileDialog dialog(openDialogRequest(dir.path()));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("entries"));
    QCOMPARE(rows(*list), QStringList({QStringLiteral("sub"), QStringLiteral("b.txt"), kShown}));
    dialog.findChild<QComboBox*>(QStringLiteral("types"))->setCurrentIndex(4);  // すべて
    QCOMPARE(rows(*list), QStringList({QStringLiteral("sub"), QStringLiteral("b.txt"),
                                       QStringLiteral("z.doc"), kShown}));
  }

  // The chosen path is the entry's own bytes, whether picked from the list or typed as shown
  // (with or without its suffix).
  void choosingGivesTheNamesBytes() {
    const std::string expected = folder() + '/' + kSjisName;
    {
      OpenFileDialog dialog(openDialogRequest(dir.path()));
      auto* list = dialog.findChild<QListWidget*>(QStringLiteral("entries"));
      list->setCurrentRow(2);
      QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("name"))->text(), kShown);
      dialog.accept();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(dialog.chosenPath(), expected);
    }
    for (const QString& typed : {kShown, QStringLiteral("テキスト")}) {
      OpenFileDialog dialog(openDialogRequest(dir.path()));
      dialog.findChild<QLineEdit*>(QStringLiteral("name"))->setText(typed);
      dialog.accept();
      QCOMPARE(dialog.chosenPath(), expected);
    }
  }

  // A folder opens on activation or when typed; the up button goes back with it selected. A
  // full name to start with selects its entry.
  void foldersAreWalked() {
    writeRaw(folder() + "/sub/" + kSjisName, "inner");
    const QString inner = dir.path() + QStringLiteral("/sub/") + kShown;
    OpenFileDialog dialog(openDialogRequest(QString(), inner));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("entries"));
    auto* folderField = dialog.findChild<QLineEdit*>(QStringLiteral("folder"));
    QCOMPARE(folderField->text(), dir.path() + QStringLiteral("/sub"));
    QCOMPARE(list->currentItem()->text(), kShown);
    dialog.findChild<QToolButton*>(QStringLiteral("up"))->click();
    QCOMPARE(folderField->text(), dir.path());
    QCOMPARE(list->currentItem()->text(), QStringLiteral("sub"));
    emit list->itemActivated(list->currentItem());
    QCOMPARE(rows(*list), QStringList({kShown}));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("name"));
    name->setText(dir.path());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));  // still open, in the typed folder
    QCOMPARE(folderField->text(), dir.path());
    QCOMPARE(rows(*list).size(), 3);
    // Enter in the folder field goes there and leaves the typed name; in the name field it opens.
    name->setText(kShown);
    folderField->setText(dir.path() + QStringLiteral("/sub"));
    QTest::keyClick(folderField, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(rows(*list), QStringList({kShown}));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenPath(), folder() + "/sub/" + kSjisName);
  }

  // Through the window: a Shift_JIS name beside the same name in UTF-8 lists twice, and each
  // row opens its own file.
  void eachRowOpensItsOwnFile() {
    writeRaw(QFile::encodeName(dir.filePath(kShown)).toStdString(), "utf-8 name");
    QtPrompts prompts;
    TForm1 form(prompts, dir.filePath(QStringLiteral("trelvo2.ini")));
    prompts.setParent(&form);
    form.openCommandLine({dir.filePath(QStringLiteral("b.txt"))});
    QStringList opened;
    for (int row : {2, 3}) {
      QStringList listed;
      whenShown([&](OpenFileDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("entries"));
        listed = rows(*list);
        list->setCurrentRow(row);
        dialog.accept();
      });
      form.findChild<QAction*>(QStringLiteral("Mopen"))->trigger();
      QCOMPARE(listed,
               QStringList({QStringLiteral("sub"), QStringLiteral("b.txt"), kShown, kShown}));
      opened << QString::fromStdString(form.Document().Text());
      QCOMPARE(form.windowTitle(), QStringLiteral("Trelvo － テキスト.txt"));
    }
    opened.sort();
    QCOMPARE(opened, QStringList({QStringLiteral("sjis name"), QStringLiteral("utf-8 name")}));
  }
};

QTEST_MAIN(OpenFileDialogTest)
#include "open_file_dialog_test.moc"
