// The real dialogs behind the prompts, answered by a timer while they run modal: what their text
// fields take and give back.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/dialogs/bulk_replace_dialog.h"
#include "app/dialogs/find_dialog.h"
#include "app/dialogs/phrase_list_dialog.h"
#include "app/dialogs/prompts.h"
#include "app/dialogs/replace_dialog.h"
#include "app/window/main_window.h"
#include "core/text_buffer.h"

using namespace trelvo2;
using namespace trelvo2::app;

namespace {

// Runs `answer` on the modal dialog once it is shown.
void whenShown(const std::function<void(QDialog&)>& answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) qFatal("no modal dialog");
    answer(*dialog);
  });
}

}  // namespace

class QtPromptsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  QString settings() const { return dir.filePath(QStringLiteral("trelvo2.ini")); }

 private slots:
  // 300 bytes selected in a line, and the same text in another line: the input box offers all
  // 300, and the phrase goes from both lines whole.
  void inputBoxKeepsAnOfferedTextWhole() {
    QtPrompts prompts;
    TForm1 form(prompts, settings());
    prompts.setParent(&form);
    const std::string phrase(300, 'x');
    form.Document().SetText(phrase + "\r\n" + phrase + "y");
    form.Document().SetSelection(0, 300);
    int offered = 0;
    whenShown([&](QDialog& box) {
      offered = static_cast<int>(box.findChild<QLineEdit*>()->text().size());
      box.accept();
    });
    form.findChild<QAction*>(QStringLiteral("Mstringreplace"))->trigger();
    QCOMPARE(offered, 300);
    QCOMPARE(QByteArray::fromStdString(form.Document().Text()), QByteArray("\r\ny"));
  }

  // Typing stops at 255 characters, in the input box and in a dialog of fields.
  void typingStopsAt255() {
    QtPrompts prompts;
    whenShown([](QDialog& box) {
      QTest::keyClicks(box.findChild<QLineEdit*>(), QString(300, u'a'));
      box.accept();
    });
    QCOMPARE(prompts.inputBox(QStringLiteral("c"), QStringLiteral("p"), QString())->size(), 255);
    whenShown([](QDialog& box) {
      QTest::keyClicks(box.findChild<QLineEdit*>(), QString(300, u'a'));
      box.accept();
    });
    const std::optional<QStringList> typed =
        prompts.fields({QStringLiteral("c"), {QStringLiteral("l")}, {QString(280, u'b')}});
    QCOMPARE(typed->value(0), QString(280, u'b'));
  }

  // The find, replace and list dialogs take a text as long as a document; Qt's own limit is
  // 32,767 characters.
  void dialogFieldsTakeDocumentLongTexts() {
    const QByteArray text(40000, 'z');
    TForm32 find({settings(), text, {}});
    QCOMPARE(find.answer().text, text);
    TForm25 replace({QStringLiteral("一括置換"), text, settings(), {}});
    QCOMPARE(replace.texts().value(0), text);
    QtPrompts prompts;
    TForm31 list(prompts, {QStringLiteral("検索語句削除　連続"), text, settings(), {}});
    list.Button1Click();
    QCOMPARE(list.items(), QList<QByteArray>{text});
    ReplaceDialog dialog;
    dialog.setRequest({{text, text, false, false}, true, {}}, true);
    QCOMPARE(dialog.values().find, text);
    QCOMPARE(dialog.values().replace, text);
  }

  // A small dialog is wide enough for the title bar to show its caption and its buttons.
  void captionsShowWhole_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("input box") << "input" << QStringLiteral("指定桁位置に文字＋改行を挿入");
    QTest::newRow("fields") << "fields" << QStringLiteral("指定文字の前に改行を挿入");
    QTest::newRow("column dialog") << "column" << QStringLiteral("指定桁位置に文字を挿入");
    QTest::newRow("message box") << "message" << QStringLiteral("Trelvo2");
  }
  void captionsShowWhole() {
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QtPrompts prompts;
    int width = 0;
    QString title;
    whenShown([&](QDialog& box) {
      width = box.width();
      title = box.windowTitle();
      box.reject();
    });
    if (kind == u"input") {
      prompts.inputBox(caption, QStringLiteral("挿入文字"), QString());
    } else if (kind == u"fields") {
      prompts.fields({caption, {QStringLiteral("文字")}, {QString()}});
    } else if (kind == u"column") {
      prompts.columnDialog({caption, QStringLiteral("何桁目"), true, false, QString(), 1, 1});
    } else {
      prompts.message(QStringLiteral("5 文字"));
    }
    QCOMPARE(title, caption);
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const int needed = QFontMetrics(font).horizontalAdvance(caption) + 3 * 24;
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
  }

  // プリンタの設定 keeps the choices: its accept button says so.
  void printerSetupNamesItsAcceptButton() {
    QtPrompts prompts;
    QPrinter printer;
    QString accept;
    whenShown([&](QDialog& dialog) {
      accept = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text();
      dialog.reject();
    });
    QVERIFY(!prompts.printerSetup(printer, QStringLiteral("OK")));
    QCOMPARE(accept, QStringLiteral("OK"));
  }
};

QTEST_MAIN(QtPromptsTest)
#include "qt_prompts_test.moc"
