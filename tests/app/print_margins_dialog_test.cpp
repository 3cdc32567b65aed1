// The print-settings dialog on a 600 dpi printer with A4 paper (4960 x 7016 pixels) whose
// printable area, 4760 x 6816, starts 100 pixels in: its ranges, the rules that bring stored
// and typed margins into them, and what OK and Cancel leave in the settings file.
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/dialogs/print_margins_dialog.h"
#include "app/dialogs/spin_field.h"
#include "core/error.h"
#include "file_helpers.h"

using namespace trelvo2;
using namespace trelvo2::app;

// Lets PageRect values travel through QTest data columns.
Q_DECLARE_METATYPE(print::PageRect)

namespace {

// As the opening comment gives: 600 dpi, a 100-pixel offset, A4 at 4960 x 7016 with a 4760 x 6816
// printable area, and paper code 9, which shows as "A4".
constexpr print::PrinterValues kA4At600{600, 600, 100, 100, 4960, 7016, 4760, 6816, 9};

// Prints left, top, right, bottom in printer pixels.
QString rectText(const print::PageRect& r) {
  return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

}  // namespace

class Form6Test : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  print::PrinterValues printer = kA4At600;
  print::PageRect pageRect;
  QStringList errors;

  QString settingsFile() const { return dir->filePath(QStringLiteral("trelvo2.ini")); }
  PrintSettingsRequest request() {
    PrintSettingsRequest r;
    r.settingsFile = settingsFile();
    r.printerValues = [this] {
      // A zero dpiX stands for no printer here; withoutPrinterOpeningFails sets that through
      // printer = {}.
      if (printer.dpiX == 0) throw Error("デフォルト プリンタが存在しません");
      return printer;
    };
    r.setPageRect = [this](const print::PageRect& rect) { pageRect = rect; };
    r.reportError = [this](const QString& message) { errors << message; };
    return r;
  }
  // A dialog opened on a settings file holding these lines.
  std::unique_ptr<TForm6> open(const QByteArray& ini) {
    if (!ini.isEmpty()) writeBytes(settingsFile(), ini);
    auto form = std::make_unique<TForm6>(request());
    form->FormCreate();
    return form;
  }
  static QStringList texts(const TForm6& form) {
    return {form.SEpaperTop->text(), form.SEpaperLeft->text(), form.SEpaperBottom->text(),
            form.SEpaperRight->text()};
  }

 private slots:
  // A new temporary folder per test keeps one test's settings file out of the next.
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    printer = kA4At600;
    pageRect = {};
    errors.clear();
  }

  // 4 mm is the 100-pixel offset (about 4.2 mm), and 206 is the 210 mm width less that minimum.
  // The right and bottom fields top out 4 mm lower still, at 202 and 289.
  void showsRangesAndPaper() {
    const auto form = open({});
    QCOMPARE(form->windowTitle(), QStringLiteral("印刷設定"));
    QCOMPARE(form->LhaniX->text(), QStringLiteral("4-206"));
    QCOMPARE(form->LhaniY->text(), QStringLiteral("4-293"));
    QCOMPARE(form->LhaniX2->text(), QStringLiteral("4-202"));
    QCOMPARE(form->LhaniY2->text(), QStringLiteral("4-289"));
    QCOMPARE(form->LabelP->text(), QStringLiteral("A4 210x297"));
    QCOMPARE(form->SEpaperLeft->minimum(), 4);
    QCOMPARE(form->SEpaperLeft->maximum(), 206);
    QCOMPARE(form->SEpaperBottom->maximum(), 289);
  }

  // With paper code 0 only the size is shown, after a leading space.
  void unknownPaperShowsOnlyItsSize() {
    printer.paperCode = 0;
    QCOMPARE(open({})->LabelP->text(), QStringLiteral(" 210x297"));
  }

  // Pixels are mm * 600 / 25.4, rounded, less the 100 offset and clamped at 0. So 20 mm gives 472
  // - 100 = 372 on the left, and 4960 - 472 - 100 = 4388 on the right. A 4 mm minimum gives 94
  // pixels, clamped to 0.
  void storedMarginsBroughtIntoRange_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("shown");  // top, left, bottom, right
    QTest::addColumn<QString>("pageRect");
    QTest::newRow("in range") << QByteArray(
                                     "[Print]\nYohaku_T=20\nYohaku_L=20\nYohaku_B=20\n"
                                     "Yohaku_R=20\n")
                              << QStringList{"20", "20", "20", "20"} << "(372, 372, 4388, 6444)";
    QTest::newRow("missing keys give the minimum")
        << QByteArray() << QStringList{"4", "4", "4", "4"} << "(0, 0, 4766, 6822)";
    // T=294 and L=300 exceed their maxima and B=3 is under 4, so all three become 4. R=202 is
    // kept: 4960 - 4772 - 100 = 88.
    QTest::newRow("above the maximum gives the minimum too")
        << QByteArray("[Print]\nYohaku_T=294\nYohaku_L=300\nYohaku_B=3\nYohaku_R=202\n")
        << QStringList{"4", "4", "4", "202"} << "(0, 0, 88, 6822)";
    // A text that is no integer reads as the minimum, which is in range, so it stays.
    QTest::newRow("hexadecimal read as a number")
        << QByteArray("[Print]\nYohaku_T=x1\nYohaku_L=$10\nYohaku_B=10\nYohaku_R=10\n")
        << QStringList{"4", "$10", "10", "10"} << "(278, 0, 4624, 6680)";
    QTest::newRow("not a number stays")
        << QByteArray("[Print]\nYohaku_T=1a\nYohaku_L=12\nYohaku_B=10\nYohaku_R=10\n")
        << QStringList{"1a", "12", "10", "10"} << "(183, 0, 4624, 6680)";
  }
  void storedMarginsBroughtIntoRange() {
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, shown);
    QFETCH(QString, pageRect);
    const auto form = open(ini);
    QCOMPARE(texts(*form), shown);
    QCOMPARE(rectText(this->pageRect), pageRect);
  }

  // Only leaving the field clamps a typed value, here to the left maximum, 206.
  void typedMarginAboveTheMaximumStopsThereWhenLeft() {
    const auto form = open({});
    form->SEpaperLeft->edit()->setText(QStringLiteral("300"));
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form->SEpaperLeft->edit(), &leave);
    QCOMPARE(form->SEpaperLeft->text(), QStringLiteral("206"));
  }

  void emptiedFieldShowsZero() {
    const auto form = open({});
    form->SEpaperTop->edit()->clear();
    QCOMPARE(form->SEpaperTop->text(), QStringLiteral("0"));
  }

  void okWritesTheFourKeysInOrder() {
    writeBytes(settingsFile(), "[Print]\r\nYohaku_R=30\r\n");
    const auto form = open({});
    form->SEpaperTop->edit()->setText(QStringLiteral("15"));
    form->SEpaperLeft->edit()->setText(QStringLiteral("25"));
    form->SEpaperBottom->edit()->setText(QStringLiteral("300"));  // brought in by OK
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QCOMPARE(readBytes(settingsFile()), QByteArray("[Print]\r\nYohaku_R=30\r\nYohaku_T=15\r\n"
                                                   "Yohaku_L=25\r\nYohaku_B=4\r\n"));
    // Bottom 300 was brought to 4 by OK. Left 25 mm gives 591 - 100 = 491, top 15 mm gives 254,
    // and right 30 mm gives 4960 - 709 - 100 = 4151.
    QCOMPARE(rectText(pageRect), QStringLiteral("(491, 254, 4151, 6822)"));
  }

  // The stored 300 shows as 4, yet Cancel leaves the file byte for byte.
  void cancelWritesNothing() {
    const QByteArray ini("[Print]\r\nYohaku_T=300\r\n");
    writeBytes(settingsFile(), ini);
    const auto form = open({});
    QCOMPARE(form->SEpaperTop->text(), QStringLiteral("4"));
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QCOMPARE(readBytes(settingsFile()), ini);
  }

  // Writing fails because a plain file blocks the folder. The error goes to the callback and OK
  // does not close the dialog.
  void unwritableSettingsReportedAndDialogStaysOpen() {
    // A file where the settings file's folder should be.
    const QString folder = dir->filePath(QStringLiteral("a-file"));
    writeBytes(folder, "x");
    auto r = request();
    r.settingsFile = folder + QStringLiteral("/trelvo2.ini");
    TForm6 form(r);
    form.FormCreate();
    form.show();
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.front().contains(QStringLiteral("に書き込めません")),
             qPrintable(errors.front()));
    QVERIFY(form.isVisible());
  }

  // The printer is asked for in FormCreate, so the Error thrown by printerValues leaves
  // FormCreate.
  void withoutPrinterOpeningFails() {
    printer = {};
    TForm6 form(request());
    try {
      form.FormCreate();
      QFAIL("opened without a printer");
    } catch (const Error& e) {
      QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("デフォルト プリンタが存在しません"));
    }
  }
};

QTEST_MAIN(Form6Test)
#include "print_margins_dialog_test.moc"
