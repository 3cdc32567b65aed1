// Status panels 3 to 6 and the file-properties dialog.
#include <sys/stat.h>
#include <utime.h>
#include <QDateTime>
#include <QTemporaryDir>

#include "app/dialogs/file_properties_dialog.h"
#include "app/platform/file_properties.h"
#include "file_helpers.h"
#include "form_fixture.h"

using namespace trelvo2::app;

namespace {

// A Saturday.
const QDateTime kModified(QDate(2007, 5, 12), QTime(12, 34, 56));

}  // namespace

// Each test gets a fresh temporary folder and a fresh window from init(), and cleanup() destroys
// the window. The files are opened through Open with the path queued in f.prompts.inputs.
class FilePropertiesTest : public QObject {
  Q_OBJECT

  FormFixture f;
  std::unique_ptr<QTemporaryDir> dir;

  // Writes the file, sets its access and modification times to kModified and its permission bits
  // to mode, and only then opens it through Open, so the panels checked right after the open show
  // the date and attributes set here.
  QString open(const QString& name, const QByteArray& bytes, mode_t mode) {
    const QString path = dir->filePath(name);
    writeBytes(path, bytes);
    const QByteArray local = QFile::encodeName(path);
    // utime takes whole seconds, so kModified must have no fraction of a second. The same value
    // goes to both the access and the modification time.
    const utimbuf times{kModified.toSecsSinceEpoch(), kModified.toSecsSinceEpoch()};
    // A failed set-up stops the whole run with qFatal instead of failing one row.
    if (::utime(local.constData(), &times) != 0 || ::chmod(local.constData(), mode) != 0) {
      qFatal("cannot set up %s", local.constData());
    }
    f.prompts.inputs.push_back(path);
    f.trigger("Mopen");
    return path;
  }

 private slots:
  // A Japanese default locale makes the weekday in the panel dates 土. texts() passes its locales
  // explicitly instead.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }
  void init() {
    // Resetting the pointer deletes the previous QTemporaryDir, which removes its folder, so each
    // row starts in an empty folder.
    dir = std::make_unique<QTemporaryDir>();
    f.create();
  }
  void cleanup() { f.destroy(); }

  void panels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("values");  // size, date, attributes, kind
    // Two bytes repeated 617 times make 1,234 bytes, enough to show the thousands separator in the
    // size panel.
    const QByteArray japanese = QByteArray("\x82\xa0").repeated(617);
    QTest::newRow("plain") << "memo.txt" << japanese << 0644
                           << QStringList({"1,234 byte", "2007.05.12(土)", "----", "S_JIS"});
    // Mode 0444 sets the first attribute place to R.
    QTest::newRow("read-only") << "memo.txt" << japanese << 0444
                               << QStringList({"1,234 byte", "2007.05.12(土)", "R---", "S_JIS"});
    // The leading dot alone sets the last attribute place to H, with the same 0644 mode as the
    // plain row.
    QTest::newRow("hidden") << ".memo.txt" << japanese << 0644
                            << QStringList({"1,234 byte", "2007.05.12(土)", "---H", "S_JIS"});
    // An empty file gives an empty kind while the size still reads 0 byte.
    QTest::newRow("empty") << "empty.txt" << QByteArray() << 0644
                           << QStringList({"0 byte", "2007.05.12(土)", "----", ""});
  }
  void panels() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, mode);
    QFETCH(QStringList, values);
    open(name, bytes, mode);
    QVERIFY(f.prompts.errors.isEmpty());
    // Panels 3 to 6 hold size, date, attributes and kind in that order, and each text starts with
    // one ASCII space.
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(f.panel(3 + i), u' ' + values[i]);
      // A panel's width fits its value padded with a full-width space on each side, so the width
      // follows the value's length.
      QCOMPARE(f.form->panels().width(3 + i),
               f.form->panels().textWidth(u'　' + values[i] + u'　'));
    }
  }

  void texts_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("date");
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << "1,234,567 byte"
                              << "2007.05.12(土)";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "1,234,567 byte"
                             << "2007.05.12(Sat)";
    // German groups with dots and abbreviates the weekday as Sa., while the date part keeps the
    // same year.month.day form.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "1.234.567 byte"
                            << "2007.05.12(Sa.)";
    // The C locale leaves out the separator by default; the panel shows it all the same.
    QTest::newRow("C") << QLocale::c() << "1,234,567 byte"
                       << "2007.05.12(Sat)";
  }
  void texts() {
    QFETCH(QLocale, locale);
    QFETCH(QString, size);
    QFETCH(QString, date);
    // Zero takes the same " byte" unit as any other size.
    QCOMPARE(sizeText(1234567, locale), size);
    QCOMPARE(sizeText(0, locale), QStringLiteral("0 byte"));
    QCOMPARE(dateText(kModified, locale), date);
  }

  // The kind describes the document, so an edit shows at the next update.
  void kindFollowsTheDocumentAtTheNextUpdate() {
    open("memo.txt", "\x82\xa0", 0644);
    QCOMPARE(f.panel(6), QStringLiteral(" S_JIS"));
    // The edit alone leaves the kind panel at S_JIS. Only the Save below updates it to JIS83.
    f.edit("\x1b$B$\"\x1b(B");
    QCOMPARE(f.panel(6), QStringLiteral(" S_JIS"));
    f.trigger("Msave");
    QCOMPARE(f.panel(6), QStringLiteral(" JIS83"));
  }

  void propertiesDialog() {
    // Mode 0640 should read rw-r----- in the dialog, and the five bytes give サイズ=5 byte.
    const QString path = open("memo.txt", "abc\x82\xa0", 0640);
    f.trigger("Mfileinfo1");
    QCOMPARE(f.prompts.shown.size(), 1);
    // The fixture keeps the FileProperties handed to it, so the test builds its own
    // FilePropertiesDialog from them to check the rows.
    const FileProperties& shown = f.prompts.shown[0];
    QCOMPARE(shown.title, QStringLiteral("memo.txtのプロパティ"));
    FilePropertiesDialog dialog(shown, f.form.get());
    QCOMPARE(dialog.windowTitle(), shown.title);
    const QStringList expected = {"名前=memo.txt",        "場所=" + dir->path(),
                                  "サイズ=5 byte",        "更新日時=2007.05.12(土) 12:34:56",
                                  "アクセス権=rw-r-----", "文字コード=S_JIS"};
    for (const QString& row : expected) {
      // Each expected row is label=value. The label before the first '=' looks up the dialog's
      // value, and the rebuilt row must match.
      const QString label = row.section(u'=', 0, 0);
      QCOMPARE(label + u'=' + dialog.value(label), row);
    }
    // The owner depends on who runs the tests, so only its presence is checked.
    QVERIFY(!dialog.value(QStringLiteral("所有者")).isEmpty());

    // Without a current file there is nothing to show.
    f.trigger("Mnew");
    f.trigger("Mfileinfo1");
    // With no file name after New, Mfileinfo1 hands over nothing, so the count stays at one.
    QCOMPARE(f.prompts.shown.size(), 1);
  }
};

QTEST_MAIN(FilePropertiesTest)
#include "file_properties_test.moc"
