// The column dialog's number field: what typing accepts, the arrows and buttons, leaving the
// field, and the dialog handing over the texts as typed when Enter closes it.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/dialogs/column_dialog.h"
#include "app/dialogs/prompts.h"
#include "app/dialogs/spin_field.h"

using namespace trelvo2::app;

namespace {

// Sends a focus-out with the given reason straight to the widget, so a test can tell a switch to
// another window from a Tab away without moving real focus.
void sendFocusOut(QWidget* widget, Qt::FocusReason reason) {
  QFocusEvent event(QEvent::FocusOut, reason);
  QApplication::sendEvent(widget, &event);
}

// Types each character as a key press carrying it, full-width ones too.
void type(QWidget* widget, const QString& text) {
  // Each press carries Qt::Key_unknown and no release follows, so the field can only judge the
  // character by the event's text.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

// Picks the field's child tool button by its arrow type; qFatal ends the run when neither matches,
// so a caller never gets a null button.
QToolButton* arrowButton(SpinField& field, Qt::ArrowType arrow) {
  for (QToolButton* button : field.findChildren<QToolButton*>()) {
    if (button->arrowType() == arrow) return button;
  }
  qFatal("no arrow button");
}

}  // namespace

class SpinFieldTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs what is typed with the text that must remain: letters are dropped without
  // stopping the digits after them, "+-.5" is kept though it is no number, the full-width digit 2
  // is refused, and with setMaxLength(6) the seventh digit of "1234567" is lost.
  void typingAcceptsDigitsSignsAndSeparatorOnly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters refused") << "1a2b"
                                     << "12";
    QTest::newRow("signs and separator") << "+-.5"
                                         << "+-.5";
    QTest::newRow("full-width digit refused") << "1２"
                                              << "1";
    QTest::newRow("six characters at most") << "1234567"
                                            << "123456";
  }
  void typingAcceptsDigitsSignsAndSeparatorOnly() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    SpinField field(1, 65353);
    field.setMaxLength(6);
    // Clearing first keeps whatever text the field starts with out of the six characters and out
    // of the compared result.
    field.edit()->clear();
    type(field.edit(), typed);
    QCOMPARE(field.text(), text);
  }

  // Rows trace the step: "0" is below 1, so Down gives the minimum 1; "70000" Down gives 65353,
  // not 69999; "-" is read as the minimum 1 and Up gives 2; "$10" is read as hexadecimal 16 and Up
  // gives 17.
  void arrowsStepTheReadValueWithinTheRange_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("up") << "5" << int(Qt::Key_Up) << "6";
    QTest::newRow("down") << "5" << int(Qt::Key_Down) << "4";
    QTest::newRow("up at the maximum") << "65353" << int(Qt::Key_Up) << "65353";
    QTest::newRow("down below the minimum") << "0" << int(Qt::Key_Down) << "1";
    QTest::newRow("down from above the range") << "70000" << int(Qt::Key_Down) << "65353";
    QTest::newRow("unreadable counts as the minimum") << "-" << int(Qt::Key_Up) << "2";
    QTest::newRow("hexadecimal is read") << "$10" << int(Qt::Key_Up) << "17";
  }
  void arrowsStepTheReadValueWithinTheRange() {
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(QString, after);
    SpinField field(1, 65353);
    // setText bypasses the typing filter, which would refuse the "$" of "$10".
    field.edit()->setText(before);
    QTest::keyClick(field.edit(), Qt::Key(key));
    QCOMPARE(field.text(), after);
  }

  void buttonsStepLikeTheArrows() {
    SpinField field(1, 65353);
    // A size and show() give the tool buttons a place on screen for the mouse clicks.
    field.resize(57, 21);
    field.show();
    field.edit()->setText(QStringLiteral("7"));
    // From 7, Up gives 8; the two Downs then give 6, the same steps as the arrow keys.
    QTest::mouseClick(arrowButton(field, Qt::UpArrow), Qt::LeftButton);
    QCOMPARE(field.text(), QStringLiteral("8"));
    QTest::mouseClick(arrowButton(field, Qt::DownArrow), Qt::LeftButton);
    QTest::mouseClick(arrowButton(field, Qt::DownArrow), Qt::LeftButton);
    QCOMPARE(field.text(), QStringLiteral("6"));
  }

  // setValue clamps: 0 becomes the minimum 1 and 100000 the maximum 65353.
  void aSetValueIsBroughtIntoTheRange() {
    SpinField field(1, 65353);
    field.setValue(0);
    QCOMPARE(field.text(), QStringLiteral("1"));
    field.setValue(100000);
    QCOMPARE(field.text(), QStringLiteral("65353"));
  }

  // Only whole numbers are clamped when the field is left: "0" becomes 1 and "70000" becomes
  // 65353, while "+5" keeps its sign and "", "-" and "1.5" stay as typed.
  void leavingBringsOnlyReadableValuesIntoTheRange_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    QTest::newRow("below") << "0"
                           << "1";
    QTest::newRow("above") << "70000"
                           << "65353";
    QTest::newRow("inside, as typed") << "+5"
                                      << "+5";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("sign alone") << "-"
                                << "-";
    QTest::newRow("fraction") << "1.5"
                              << "1.5";
  }
  void leavingBringsOnlyReadableValuesIntoTheRange() {
    QFETCH(QString, typed);
    QFETCH(QString, left);
    SpinField field(1, 65353);
    field.edit()->setText(typed);
    sendFocusOut(field.edit(), Qt::ActiveWindowFocusReason);  // another window: not a leave
    QCOMPARE(field.text(), typed);
    // A Tab away counts as leaving, unlike the window switch just before.
    sendFocusOut(field.edit(), Qt::TabFocusReason);
    QCOMPARE(field.text(), left);
  }

  void enterClosesTheDialogWithTheTextAsTyped() {
    TForm30 dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("桁削除"));
    QCOMPARE(dialog.size(), QSize(201, 152));
    dialog.show();
    QCOMPARE(dialog.pos(), QPoint(207, 106));
    // Selecting all lets the typed "0" replace the field's text instead of adding to it.
    dialog.SpinEdit1->edit()->selectAll();
    QTest::keyClicks(dialog.SpinEdit1->edit(), QStringLiteral("0"));
    QTest::keyClick(dialog.SpinEdit1->edit(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // "0" is below the field's minimum, yet Enter hands it over unchanged: Enter does not clamp as
    // leaving does.
    QCOMPARE(dialog.acceptedTexts(), QStringList({QStringLiteral("0"), QStringLiteral("1")}));
  }

  void escapeCancels() {
    TForm30 dialog;
    dialog.show();
    QTest::keyClick(dialog.SpinEdit1->edit(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A rejected dialog hands over no texts at all.
    QVERIFY(dialog.acceptedTexts().isEmpty());
  }

  // The real dialog behind the prompt, set up for a command with no first field.
  void promptShowsTheFirstLabelAloneAndReturnsTheShownField() {
    QtPrompts prompts;
    ColumnDialogRequest request;
    request.caption = QStringLiteral("行末から桁削除");
    request.firstLabel = QStringLiteral("半角の文字数");
    request.firstField = false;
    request.secondLabel = QStringLiteral("何文字分(1-9999)");
    request.second = 0;
    QString shown;
    bool firstHidden = false;
    // columnDialog blocks in the modal dialog's own event loop, so the checks run from a
    // zero-delay timer that fires once that loop is running.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* dialog = qobject_cast<TForm30*>(modal);
      // Any other modal window is closed so the prompt returns; shown then stays empty and the
      // comparison below fails.
      if (!dialog) {
        if (modal) modal->close();
        return;
      }
      shown = dialog->windowTitle() + u'|' + dialog->Label1->text() + u'|' +
              dialog->Label2->text() + u'|' + dialog->SpinEdit2->text();
      // With firstField false the first field is hidden but its label is still shown.
      firstHidden = dialog->SpinEdit1->isHidden() && !dialog->Label1->isHidden();
      dialog->SpinEdit2->edit()->setText(QStringLiteral("3"));
      dialog->BitBtn1->click();
    });
    const std::optional<QStringList> texts = prompts.columnDialog(request);
    // The second field shows 1 although the request asked for 0.
    QCOMPARE(shown, QStringLiteral("行末から桁削除|半角の文字数|何文字分(1-9999)|1"));
    QVERIFY(firstHidden);
    // Only the shown field's text comes back, as the single entry "3".
    QCOMPARE(texts, std::optional(QStringList{QStringLiteral("3")}));
  }
};

QTEST_MAIN(SpinFieldTest)
#include "spin_field_test.moc"
