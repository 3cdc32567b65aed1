// The texts that the program does not write itself: the C library's error reasons and the
// texts of Qt's own dialogs.
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <cerrno>
#include <cstring>

#include "app/platform/language.h"
#include "form_fixture.h"

using namespace trelvo2::app;

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qputenv("LC_ALL", "ja_JP.UTF-8");
    installLanguage(*QCoreApplication::instance());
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
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
