// The list dialog on its own: its layout, the rules of its buttons, its history in the settings
// file and its list files.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/dialogs/phrase_list_dialog.h"
#include "core/file_io.h"
#include "core/ini_file.h"
#include "scripted_prompts.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace {

// fromLatin1 maps each byte to one character, so byte lists compare directly against ASCII string
// lists.
QStringList texts(const QList<QByteArray>& items) {
  QStringList out;
  for (const QByteArray& item : items) out << QString::fromLatin1(item);
  return out;
}

}  // namespace

// Every test gets a fresh TForm31 and an empty settings file from init. File names and cancels
// come from the queued prompts, and errors arrive through the request's callback, not through
// dialogs.
class Form31Test : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // Holds the queued inputs (a path, or nullopt for Cancel) and records each file dialog's title,
  // folder, overwrite flag and owner.
  ScriptedPrompts prompts;
  QStringList errors;
  std::unique_ptr<TForm31> form;

  QString settings() const { return dir.filePath(QStringLiteral("trelvo2.ini")); }
  std::string local(const QString& name) const {
    return QFile::encodeName(dir.filePath(name)).toStdString();
  }
  // Builds the request from caption, initial edit bytes, settings path and error sink. Replacing
  // form destroys any earlier dialog first.
  void open(const QByteArray& edit = QByteArray()) {
    ListDialogRequest request{QStringLiteral("検索語句削除　連続"), edit, settings(),
                              [this](const QString& m) { errors << m; }};
    form = std::make_unique<TForm31>(prompts, request);
  }
  // A list built through the dialog's own buttons.
  void add(const QStringList& phrases) {
    // Uses the dialog's own add button, so every test sees the add rules under test and not a
    // direct list fill.
    for (const QString& phrase : phrases) {
      form->Edit1->setText(phrase);
      form->Button1->click();
    }
  }
  // A real mouse click at the item's centre; unlike a selection made by the program, it copies the
  // item into the edit (see the delete test).
  void select(int row) {
    QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {},
                      form->ListBox1->visualItemRect(form->ListBox1->item(row)).center());
  }
  // Returns -1 when nothing is selected.
  int selected() const {
    const QList<QListWidgetItem*> items = form->ListBox1->selectedItems();
    return items.isEmpty() ? -1 : form->ListBox1->row(items.front());
  }

 private slots:
  // The settings file is removed so that each test's history starts empty.
  void init() {
    QFile::remove(settings());
    prompts = ScriptedPrompts();
    errors.clear();
    open();
  }
  void cleanup() { form.reset(); }

  void layoutAsDesigned() {
    open("\x91\x49\x91\xf0");  // 選択
    form->show();
    QCOMPARE(form->size(), QSize(429, 334));
    QCOMPARE(form->windowTitle(), QStringLiteral("検索語句削除　連続"));
    QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(form->Edit1->text(), QStringLiteral("選択"));
    struct Place {
      QWidget* widget;
      QRect rect;
      QString caption;
    };
    const QList<Place> places{
        {form->Edit1, {8, 24, 409, 20}, {}},
        {form->ListBox1, {8, 72, 201, 249}, {}},
        {form->Button1, {216, 72, 105, 25}, QStringLiteral("リストに追加(&A)")},
        {form->BitBtn3, {216, 104, 105, 25}, QStringLiteral("リストから削除(&D)")},
        {form->BitBtn1, {328, 240, 89, 41}, QStringLiteral("実行")},
        {form->BitBtn2, {328, 288, 89, 25}, QStringLiteral("キャンセル")},
        {form->BitBtn4, {216, 264, 75, 25}, QStringLiteral("読み込み(&L)")},
        {form->BitBtn5, {216, 296, 75, 25}, QStringLiteral("保存(&S)")},
        {form->SpeedButton4, {216, 136, 105, 22}, QStringLiteral("全削除")},
        {form->SpeedButton1, {216, 176, 65, 22}, QStringLiteral("上へ")},
        {form->SpeedButton2, {216, 200, 65, 22}, QStringLiteral("下へ")},
        {form->SpeedButton3, {336, 56, 81, 22}, QStringLiteral("文字列クリア")},
    };
    for (const Place& place : places) {
      QCOMPARE(place.widget->geometry(), place.rect);
      if (auto* b = qobject_cast<QAbstractButton*>(place.widget))
        QCOMPARE(b->text(), place.caption);
    }
    QCOMPARE(form->Label1->text(), QStringLiteral("削除文字列(&C)"));
    QCOMPARE(form->Label1->pos(), QPoint(8, 8));
    QCOMPARE(form->Label1->buddy(), form->Edit1);
    QCOMPARE(form->Label2->text(), QStringLiteral("削除文字列リスト(&I)"));
    QCOMPARE(form->Label2->pos(), QPoint(8, 56));
    QCOMPARE(form->Label2->buddy(), form->ListBox1);
    QVERIFY(form->BitBtn1->isDefault());
    for (QToolButton* b :
         {form->SpeedButton1, form->SpeedButton2, form->SpeedButton3, form->SpeedButton4}) {
      QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(form->SpeedButton1->arrowType(), Qt::UpArrow);
    QCOMPARE(form->SpeedButton2->arrowType(), Qt::DownArrow);
    QWidget* w = form->Edit1;
    QList<QWidget*> chain;
    // Walks the focus chain from Edit1, skipping widgets with NoFocus or not visible. The four
    // speed buttons therefore never appear, and the eight stops must come in the listed order.
    for (int i = 0; i < 8; ++i, w = w->nextInFocusChain()) {
      while (w->focusPolicy() == Qt::NoFocus || !w->isVisible()) w = w->nextInFocusChain();
      chain << w;
    }
    QCOMPARE(chain, (QList<QWidget*>{form->Edit1, form->ListBox1, form->Button1, form->BitBtn3,
                                     form->BitBtn1, form->BitBtn2, form->BitBtn4, form->BitBtn5}));
  }

  // Even empty text is appended at the end. The selection stays on row 0 and the edit is cleared.
  void addAppendsEvenEmptyTextAndClearsTheEdit() {
    add({QStringLiteral("a"), QStringLiteral("b")});
    select(0);
    form->Edit1->clear();
    form->Button1->click();
    QCOMPARE(texts(form->items()), (QStringList{"a", "b", ""}));
    QCOMPARE(selected(), 0);
    QVERIFY(form->Edit1->text().isEmpty());
  }

  void clickedItemGoesIntoTheEdit() {
    add({QStringLiteral("a"), QStringLiteral("b")});
    select(1);
    QCOMPARE(form->Edit1->text(), QStringLiteral("b"));
    form->SpeedButton3->click();
    QVERIFY(form->Edit1->text().isEmpty());
    QCOMPARE(form->items().size(), 2);  // "文字列クリア" leaves the list
  }

  // Deleting the middle row "c" moves the selection to row 1. Deleting row 0 leaves row 0
  // selected, and with nothing selected nothing is removed but row 0 ends up selected.
  void deleteSelectsThePreviousItem_data() {
    QTest::addColumn<int>("row");  // -1: nothing selected
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("middle") << 2 << QStringList{"a", "b", "d"} << 1;
    QTest::newRow("first") << 0 << QStringList{"b", "c", "d"} << 0;
    QTest::newRow("none") << -1 << QStringList{"a", "b", "c", "d"} << 0;
  }
  void deleteSelectsThePreviousItem() {
    QFETCH(int, row);
    QFETCH(QStringList, left);
    QFETCH(int, selectedAfter);
    add({"a", "b", "c", "d"});
    if (row >= 0) select(row);
    form->Edit1->setText(QStringLiteral("kept"));
    form->BitBtn3->click();
    QCOMPARE(texts(form->items()), left);
    QCOMPARE(selected(), selectedAfter);
    QCOMPARE(form->Edit1->text(), QStringLiteral("kept"));  // the program's selection is no click
  }

  // The moves stop at either end and do nothing when no row is selected.
  void upAndDownMoveTheSelectedItem_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("up") << 1 << true << QStringList{"b", "a", "c"} << 0;
    QTest::newRow("down") << 1 << false << QStringList{"a", "c", "b"} << 2;
    QTest::newRow("up on the first") << 0 << true << QStringList{"a", "b", "c"} << 0;
    QTest::newRow("down on the last") << 2 << false << QStringList{"a", "b", "c"} << 2;
    QTest::newRow("up, none selected") << -1 << true << QStringList{"a", "b", "c"} << -1;
    QTest::newRow("down, none selected") << -1 << false << QStringList{"a", "b", "c"} << -1;
  }
  void upAndDownMoveTheSelectedItem() {
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(QStringList, after);
    QFETCH(int, selectedAfter);
    add({"a", "b", "c"});
    if (row >= 0) select(row);
    (up ? form->SpeedButton1 : form->SpeedButton2)->click();
    QCOMPARE(texts(form->items()), after);
    QCOMPARE(selected(), selectedAfter);
  }

  void clearAllEmptiesTheList() {
    add({"a", "b"});
    form->SpeedButton4->click();
    QVERIFY(form->items().isEmpty());
  }

  // Cancel writes nothing, so the file is never created. Run stores each item between '#' marks so
  // that blanks at both ends survive, along with the count and both folders, which default to the
  // program's folder.
  void historyIsWrittenOnRunOnly() {
    add({QStringLiteral("  both ends  "), QString(), QStringLiteral("ｶﾅ")});
    form->BitBtn2->click();
    QVERIFY(!QFile::exists(settings()));

    open();
    QVERIFY(form->items().isEmpty());
    add({QStringLiteral("  both ends  "), QString(), QStringLiteral("ｶﾅ")});
    form->BitBtn1->click();
    QCOMPARE(form->result(), int(QDialog::Accepted));
    const IniFile ini = IniFile::load(settings().toStdString());
    QCOMPARE(ini.readString("RenzokuDelete", "Items_0", ""), std::string("#  both ends  #"));
    QCOMPARE(ini.readInteger("RenzokuDelete", "ListCount", -1), 3);
    const QString programDir = QCoreApplication::applicationDirPath();
    QCOMPARE(QString::fromStdString(ini.readString("RenzokuDelete", "Open31", "")), programDir);
    QCOMPARE(QString::fromStdString(ini.readString("RenzokuDelete", "Save31", "")), programDir);

    open();
    // Items are read back as raw bytes, so the half-width text returns in its single-byte
    // encoding.
    QCOMPARE(form->items(), (QList<QByteArray>{"  both ends  ", "", "\xb6\xc5"}));
    QCOMPARE(form->OpenDialog31.InitialDir, programDir);
  }

  // Seeds the history by hand. The unmarked item "abc" still loses its first and last character
  // and returns as "b".
  void historyFoldersComeBackUnchanged() {
    IniFile ini = IniFile::load(settings().toStdString());
    ini.writeString("RenzokuDelete", "Open31", "/srv/lists");
    ini.writeString("RenzokuDelete", "Save31", "/srv/saved");
    ini.writeInteger("RenzokuDelete", "ListCount", 1);
    ini.writeString("RenzokuDelete", "Items_0", "abc");  // unmarked: loses both ends anyway
    ini.save();
    open();
    QCOMPARE(form->items(), QList<QByteArray>{"b"});
    const QString file = dir.filePath(QStringLiteral("list.txt"));
    prompts.inputs.push_back(file);
    form->BitBtn5->click();
    // The save dialog starts in the stored Save31 folder, asks no overwrite question and is owned
    // by the form.
    QCOMPARE(prompts.fileDialogs.value(0).title, QStringLiteral("連続削除リストの保存"));
    QCOMPARE(prompts.fileDialogs.value(0).folder, QStringLiteral("/srv/saved"));
    QVERIFY(!prompts.fileDialogs.value(0).confirmOverwrite);
    QCOMPARE(prompts.fileDialogs.value(0).over, form.get());  // not hidden beneath it
    // Run after a save leaves both stored folders as they were read.
    form->BitBtn1->click();
    const IniFile after = IniFile::load(settings().toStdString());
    QCOMPARE(after.readString("RenzokuDelete", "Open31", ""), std::string("/srv/lists"));
    QCOMPARE(after.readString("RenzokuDelete", "Save31", ""), std::string("/srv/saved"));
  }

  // 纊 is both ED 40 and FA 5C: an item chosen into the field and added again keeps its bytes,
  // and a row is as high as the font, so that descenders and kanji are not cut.
  void itemsKeepTheirBytesAndShowWhole() {
    // writeHistory writes the same format the dialog reads. Choosing row 0 and adding it again
    // must append the same two bytes, not another code for that character.
    IniFile ini = IniFile::load(settings().toStdString());
    ini.writeHistory(kRenzokuDeleteList, {"\xED\x40", "y"});
    ini.save();
    open();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    select(0);
    form->Button1->click();
    QCOMPARE(form->items(), (QList<QByteArray>{"\xED\x40", "y", "\xED\x40"}));
    const int row = form->ListBox1->visualItemRect(form->ListBox1->item(1)).height();
    QVERIFY2(row >= QFontMetrics(form->ListBox1->font()).height(), QByteArray::number(row));
  }

  // The hand-made file mixes CRLF, a lone LF and a CR followed by CRLF. Each break ends one item,
  // so the empty lines become empty items, and the last item needs no break.
  void listFilesRoundTripBlanksAndEmptyItems() {
    const QList<QByteArray> list{" a ", "", "\x81\x40x\x81\x40", "", "\x95\x5c"};
    // Load the list from a file written by hand, save it, load the saved file again.
    const QString handMade = dir.filePath(QStringLiteral("hand.txt"));
    writeFileAtomically(local(QStringLiteral("hand.txt")),
                        " a \r\n\n\x81\x40x\x81\x40\r\r\n\x95\x5c");
    add({QStringLiteral("gone")});
    prompts.inputs.push_back(handMade);
    // Loading replaces the list, so "gone" disappears. It also points the save dialog at the
    // loaded file.
    form->BitBtn4->click();
    QCOMPARE(form->items(), list);
    QCOMPARE(prompts.fileDialogs.value(0).title, QStringLiteral("連続削除リストの読み込み"));
    QCOMPARE(prompts.fileDialogs.value(0).over, form.get());
    QCOMPARE(form->SaveDialog31.FileName, handMade);

    const QString saved = dir.filePath(QStringLiteral("saved.txt"));
    prompts.inputs.push_back(saved);
    // Saving writes CRLF after every item, the last one included, and points the open dialog at
    // the saved file.
    form->BitBtn5->click();
    QCOMPARE(QByteArray::fromStdString(readWholeFile(local(QStringLiteral("saved.txt")))),
             QByteArray(" a \r\n\r\n\x81\x40x\x81\x40\r\n\r\n\x95\x5c\r\n"));
    QCOMPARE(form->OpenDialog31.FileName, saved);
    form->SpeedButton4->click();
    prompts.inputs.push_back(saved);
    form->BitBtn4->click();
    QCOMPARE(form->items(), list);
    QCOMPARE(errors, QStringList());
  }

  // A missing file gives one error naming it. The list stays as it was and the save dialog's file
  // name is not set.
  void unreadableListFileIsReportedAndTheListKept() {
    add({"a"});
    prompts.inputs.push_back(dir.filePath(QStringLiteral("missing.txt")));
    form->BitBtn4->click();
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.front().contains(QStringLiteral("missing.txt")));
    QCOMPARE(texts(form->items()), QStringList{"a"});
    QVERIFY(form->SaveDialog31.FileName.isEmpty());

    prompts.inputs.push_back(std::nullopt);  // Cancel in the file dialog
    form->BitBtn4->click();
    QCOMPARE(texts(form->items()), QStringList{"a"});
  }
};

QTEST_MAIN(Form31Test)
#include "phrase_list_dialog_test.moc"
