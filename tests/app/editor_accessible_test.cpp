// Accessibility tools read the window's editor as an editable text: characters counted as the
// user sees them (a double-byte character or a line break is one), the caret and the selection
// as keys move them, the places of characters, edits, and events of every change.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <functional>

#include "core/cp932.h"
#include "form_fixture.h"
#include "view/accessible_text.h"

using namespace trelvo2::app;
using trelvo2::Pos;
using trelvo2::TextBuffer;
namespace cp932 = trelvo2::cp932;

namespace {

QString shown(const std::string& bytes) {
  // Decodes CP932 bytes to the UTF-16 the editor shows; its length is the accessible character
  // count the tests expect.
  const std::u16string units = cp932::toView(bytes);
  return QString(reinterpret_cast<const QChar*>(units.data()),
                 static_cast<qsizetype>(units.size()));
}

// The events the editor sends, as "kind position text" lines.
QStringList events;

// Appends one line per text event and ignores every other event type; the static_casts rely on the
// event type checked by each case.
void recordEvent(QAccessibleEvent* e) {
  switch (e->type()) {
    case QAccessible::TextCaretMoved:
      events << QStringLiteral("caret %1")
                    .arg(static_cast<QAccessibleTextCursorEvent*>(e)->cursorPosition());
      break;
    case QAccessible::TextSelectionChanged: {
      auto* s = static_cast<QAccessibleTextSelectionEvent*>(e);
      events << QStringLiteral("selection %1-%2").arg(s->selectionStart()).arg(s->selectionEnd());
      break;
    }
    case QAccessible::TextInserted: {
      auto* t = static_cast<QAccessibleTextInsertEvent*>(e);
      events << QStringLiteral("inserted %1 %2").arg(t->changePosition()).arg(t->textInserted());
      break;
    }
    case QAccessible::TextRemoved: {
      auto* t = static_cast<QAccessibleTextRemoveEvent*>(e);
      events << QStringLiteral("removed %1 %2").arg(t->changePosition()).arg(t->textRemoved());
      break;
    }
    case QAccessible::TextUpdated: {
      auto* t = static_cast<QAccessibleTextUpdateEvent*>(e);
      events << QStringLiteral("updated %1 [%2] %3")
                    .arg(t->changePosition())
                    .arg(t->textRemoved(), t->textInserted());
      break;
    }
    default:
      break;
  }
}

using Edit = std::function<void(TextBuffer&)>;

}  // namespace

// Registering Edit lets it be used as a data column of a test.
Q_DECLARE_METATYPE(Edit)

class EditorAccessibleTest : public QObject {
  Q_OBJECT

  FormFixture f;
  // The interface is looked up again on every call instead of being kept between steps.
  QAccessibleInterface* iface() { return QAccessible::queryAccessibleInterface(f.form->RichEdit1); }
  QAccessibleTextInterface* text() { return iface()->textInterface(); }

 private slots:
  void init() {
    // The sink is set before the form exists, so events go to recordEvent from the start; any that
    // fire while the window opens are cleared below.
    AccessibleText::setEventSink(recordEvent);
    f.create();
    f.form->RichEdit1->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    events.clear();
  }
  void cleanup() {
    f.destroy();
    // Resetting the sink stops later tests from writing into the shared events list.
    AccessibleText::setEventSink(nullptr);
  }

  void theEditorIsAnEditableText() {
    f.setText("one\r\n\x93\xfa\x96\x7b\r\nthree");  // one / 日本 / three
    QAccessibleInterface* a = iface();
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::EditableText);
    QVERIFY(a->state().editable && a->state().multiLine && a->state().focusable);
    QVERIFY(a->editableTextInterface());
    QAccessibleTextInterface* t = text();
    QVERIFY(t);
    // "one", a break, two wide characters, a break and "three" give 3 + 1 + 2 + 1 + 5 = 12, each
    // CR LF counting once.
    QCOMPARE(t->characterCount(), 12);
    QCOMPARE(t->text(0, 12), QStringLiteral("one\n日本\nthree"));
    QCOMPARE(t->text(4, 7), QStringLiteral("日本\n"));
    int start = 0;
    int end = 0;
    // Offset 5 falls on the second wide character, and its line spans offsets 4 to 7, its break
    // included.
    QCOMPARE(t->textAtOffset(5, QAccessible::LineBoundary, &start, &end), QStringLiteral("日本\n"));
    QCOMPARE(QPair(start, end), QPair(4, 7));
    QCOMPARE(t->textAfterOffset(5, QAccessible::LineBoundary, &start, &end),
             QStringLiteral("three"));
    // Offset 9 is the "r" of "three": the line starts at 7, so 7 is t, 8 is h and 9 is r.
    QCOMPARE(t->textAtOffset(9, QAccessible::CharBoundary, &start, &end), QStringLiteral("r"));
    QCOMPARE(t->textAtOffset(9, QAccessible::WordBoundary, &start, &end), QStringLiteral("three"));
  }

  void keysMoveTheCaretAndTheSelection() {
    f.setText("one\r\n\x93\xfa\x96\x7b\r\nthree");
    f.doc().SetSelection(0, 0);
    events.clear();
    QTest::keyClick(f.form->RichEdit1, Qt::Key_Down);
    QTest::keyClick(f.form->RichEdit1, Qt::Key_Right);
    QCOMPARE(f.doc().SelStart(), Pos(7));  // after 日: two bytes, one character
    QCOMPARE(text()->cursorPosition(), 5);
    QCOMPARE(text()->selectionCount(), 0);
    QTest::keyClick(f.form->RichEdit1, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(text()->cursorPosition(), 6);
    QCOMPARE(text()->selectionCount(), 1);
    int start = 0;
    int end = 0;
    text()->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(5, 6));
    // Every move sends a caret event, and a Shift move sends a selection event before it.
    QCOMPARE(events, QStringList({QStringLiteral("caret 4"), QStringLiteral("caret 5"),
                                  QStringLiteral("selection 5-6"), QStringLiteral("caret 6")}));

    // The tool moves them too.
    text()->setSelection(0, 8, 6);
    QCOMPARE(f.doc().Selection(), trelvo2::Range(9, 3));  // 本 and t, from before t
    QCOMPARE(text()->cursorPosition(), 6);
    // Offset 12, the character count, maps to the byte end of the text.
    text()->setCursorPosition(12);
    QCOMPARE(f.doc().SelStart(), f.doc().GetTextLen());
  }

  void editsAreToldWithTheirText() {
    f.setText(
        "a\x93\xfa"
        "b");  // a日b
    // The caret sits at byte 3, after the wide character.
    f.doc().SetSelection(3, 0);
    events.clear();
    QTest::keyClicks(f.form->RichEdit1, QStringLiteral("x"));
    QTest::keyClick(f.form->RichEdit1, Qt::Key_Left);
    QTest::keyClick(f.form->RichEdit1, Qt::Key_Backspace);
    f.doc().SetSelection(0, 2);  // ax
    QTest::keyClicks(f.form->RichEdit1, QStringLiteral("y"));
    QCOMPARE(QByteArray::fromStdString(f.doc().Text()), QByteArray("yb"));
    // Each event carries a character offset: typing gives inserted, Backspace gives removed,
    // typing over a selection gives one updated event, and each edit is followed by its caret and
    // selection events.
    QCOMPARE(events, QStringList({QStringLiteral("inserted 2 x"), QStringLiteral("caret 3"),
                                  QStringLiteral("caret 2"), QStringLiteral("removed 1  "),
                                  QStringLiteral("caret 1"), QStringLiteral("selection 0-2"),
                                  QStringLiteral("caret 2"), QStringLiteral("updated 0 [  ] y"),
                                  QStringLiteral("selection 1-1"), QStringLiteral("caret 1")}));
  }

  void theToolEditsAsTheUserDoes() {
    f.setText(
        "a\x93\xfa"
        "b");
    QAccessibleEditableTextInterface* e = iface()->editableTextInterface();
    // The editable interface takes character offsets: insert at 1 goes before the wide character,
    // replace 0..2 swaps "a" and the inserted character for z, and delete 1..2 removes the
    // remaining wide character.
    e->insertText(1, QStringLiteral("本"));
    QCOMPARE(f.text(), QByteArray("a\x96\x7b\x93\xfa"
                                  "b"));
    e->replaceText(0, 2, QStringLiteral("z"));
    QCOMPARE(f.text(), QByteArray("z\x93\xfa"
                                  "b"));
    e->deleteText(1, 2);
    QCOMPARE(f.text(), QByteArray("zb"));
    // Undo takes back only the last of these edits, so they go through the buffer's undo record.
    f.doc().Undo();
    QCOMPARE(f.text(), QByteArray("z\x93\xfa"
                                  "b"));
  }

  void charactersHaveTheirPlaceOnTheScreen() {
    f.setText(
        "ab\x93\xfa"
        "c\r\nx");  // ab日c / x
    const QRect b = text()->characterRect(1);
    // Character 2 is the wide one: it starts one pixel after b ends, on the same row, and is about
    // twice as wide.
    const QRect wide = text()->characterRect(2);
    QVERIFY(b.isValid() && wide.isValid());
    QCOMPARE(wide.top(), b.top());
    QCOMPARE(wide.left(), b.right() + 1);
    QVERIFY(qAbs(wide.width() - 2 * b.width()) <= 1);
    QVERIFY(text()->characterRect(6).top() > b.top());  // x on the next row
    for (int offset : {0, 1, 2, 3, 6}) {
      const QRect r = text()->characterRect(offset);
      // The center of a character and a point just inside its top-left corner both map back to its
      // offset.
      QCOMPARE(text()->offsetAtPoint(r.center()), offset);
      QCOMPARE(text()->offsetAtPoint(r.topLeft() + QPoint(1, 1)), offset);
    }
    // A point left of the viewport maps to no character, -1.
    QCOMPARE(text()->offsetAtPoint(f.form->RichEdit1->viewport()->mapToGlobal(QPoint(-5, 5))), -1);
  }

  // Offsets are counted per block of lines: edits in one block, across blocks and of the whole
  // text keep every offset right.
  void offsetsFollowEditsInLargeDocuments_data() {
    // Each row is an edit made directly on the buffer, not through the editor.
    QTest::addColumn<Edit>("edit");
    QTest::newRow("typing in the middle")
        << Edit([](TextBuffer& d) { d.UserReplace(d.LineIndex(1500) + 3, 0, "\x82\xa0"); });
    QTest::newRow("lines inserted") << Edit(
        [](TextBuffer& d) { d.UserReplace(d.LineIndex(1023), 0, "p\r\nq\r\n\x82\xa0\r\n"); });
    QTest::newRow("lines across blocks deleted") << Edit([](TextBuffer& d) {
      d.UserReplace(d.LineIndex(1000), d.LineIndex(2100) - d.LineIndex(1000), "");
    });
    QTest::newRow("a break joined at a block's edge")
        << Edit([](TextBuffer& d) { d.UserReplace(d.LineIndex(2048) - 2, 2, ""); });
    QTest::newRow("text added at the end")
        << Edit([](TextBuffer& d) { d.UserReplace(d.GetTextLen(), 0, "\r\nlast\r\n"); });
    QTest::newRow("last lines deleted") << Edit([](TextBuffer& d) {
      d.UserReplace(d.LineIndex(2990) - 2, d.GetTextLen() - d.LineIndex(2990) + 2, "");
    });
    QTest::newRow("whole text") << Edit([](TextBuffer& d) { d.SetText("x\r\n\x93\xfa"); });
    QTest::newRow("line list") << Edit([](TextBuffer& d) {
      d.Lines().Assign(std::vector<std::string>(5000,
                                                "\x93\xfa"
                                                "a"));
    });
  }
  void offsetsFollowEditsInLargeDocuments() {
    QFETCH(Edit, edit);
    AccessibleText::setEventSink(nullptr);  // no tool listens yet: lines are counted when asked
    std::string lines;
    // 3000 numbered lines, two in every three ending with a wide character, so byte and character
    // offsets drift apart.
    for (int i = 0; i < 3000; ++i) lines += std::to_string(i) + (i % 3 ? "\x93\xfa\r\n" : "\r\n");
    f.setText(QByteArray::fromStdString(lines));
    f.doc().SetSelection(f.doc().LineIndex(2500), 0);
    // The caret offset must equal the decoded length of the bytes before it.
    QCOMPARE(text()->cursorPosition(), shown(lines.substr(0, f.doc().SelStart())).size());
    AccessibleText::setEventSink(recordEvent);  // a tool listens: the edit's count is kept
    edit(f.doc());
    const std::string& now = f.doc().Text();
    const QString all = shown(now);
    QCOMPARE(text()->characterCount(), all.size());
    for (const double at : {0.0, 0.3, 0.5, 0.7, 0.99}) {
      // The probe points lie at fractions of the byte length; unitStart moves each one to a
      // character start so the caret never splits a double-byte pair.
      const auto p = static_cast<Pos>(static_cast<double>(now.size()) * at);
      f.doc().SetSelection(f.doc().unitStart(p), 0);
      const int offset = text()->cursorPosition();
      QCOMPARE(offset, shown(now.substr(0, f.doc().SelStart())).size());
      // Twenty characters from the caret must match; mid cuts the range short near the end.
      QCOMPARE(text()->text(offset, offset + 20), all.mid(offset, 20));
    }
    // Edits while no tool listens are counted afresh when asked.
    AccessibleText::setEventSink(nullptr);
    // This edit happens with no sink set, so the count below must be worked out afresh.
    f.doc().UserReplace(0, 0, "\x82\xa0\r\n");
    QCOMPARE(text()->characterCount(), shown(f.doc().Text()).size());
  }
};

QTEST_MAIN(EditorAccessibleTest)
#include "editor_accessible_test.moc"
