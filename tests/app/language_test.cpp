// The texts that the program does not write itself: the C library's error reasons and the
// texts of Qt's own dialogs.
#include <QAbstractButton>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

#include "app/platform/language.h"
#include "form_fixture.h"

using namespace trelvo2::app;

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    savedLocale_ = qgetenv("LC_ALL");
    hadLocale_ = qEnvironmentVariableIsSet("LC_ALL");
    qputenv("LC_ALL", "ja_JP.UTF-8");
    installLanguage(*QCoreApplication::instance());
  }
  // The environment goes back as it was for whatever runs after these tests.
  void cleanupTestCase() {
    if (hadLocale_) {
      qputenv("LC_ALL", savedLocale_);
    } else {
      qunsetenv("LC_ALL");
    }
  }

  void errorReasonsComeInTheUsersLanguage() {
    QCOMPARE(QString::fromUtf8(std::strerror(ENOENT)),
             QStringLiteral("そのようなファイルやディレクトリはありません"));
    FormFixture f;
    f.create();
    const QString missing = f.settingsDir->filePath(QStringLiteral("missing.txt"));
    f.form->openCommandLine({missing});
    QCOMPARE(f.prompts.errors,
             QStringList(QStringLiteral("ファイル \"%1\" は開けません。"
                                        "そのようなファイルやディレクトリはありません.")
                             .arg(missing)));
  }

  void qtDialogsSpeakJapanese() {
    QFontDialog font;
    font.setOption(QFontDialog::DontUseNativeDialog);
    QCOMPARE(font.windowTitle(), QStringLiteral("フォントの選択"));
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    QCOMPARE(files.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(),
             QStringLiteral("アドレス:"));
  }

  // The print dialog as プリンタの設定 opens it: no English word on its buttons, labels, groups
  // and tool tips, the texts Qt's catalogue lacks included.
  void printDialogSpeaksJapanese() {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    dialog.show();
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
      texts << button->text() << button->toolTip();
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) texts << group->title();
    QVERIFY(texts.contains(QStringLiteral("長辺とじ")));
    QVERIFY(texts.contains(QStringLiteral("両面印刷")));
    // "PDF" is a name, not a word to translate.
    const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
    for (QString text : texts) {
      text.remove(QStringLiteral("PDF"));
      QVERIFY2(!english.match(text).hasMatch(), qPrintable(text));
    }
  }

 private:
  QByteArray savedLocale_;
  bool hadLocale_ = false;
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
