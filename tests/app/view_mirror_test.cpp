// The editor view mirrors the byte buffer both ways: writes of the buffer show in the view,
// and what is typed in the view is stored as Shift_JIS bytes.
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <functional>

#include "app/editor_view.h"
#include "core/cp932.h"
#include "core/line_list.h"

using trelvo2::Pos;
using trelvo2::TextBuffer;
using trelvo2::app::EditorView;
namespace cp932 = trelvo2::cp932;

namespace {

// The view text that the mirror must match, built from the buffer's bytes by cp932::toView; the
// cast works because QChar is one UTF-16 unit.
QString expectedView(const TextBuffer& doc) {
  const std::u16string units = cp932::toView(doc.Text());
  return QString(reinterpret_cast<const QChar*>(units.data()),
                 static_cast<qsizetype>(units.size()));
}

// Builds the array from data and size, so bytes such as 0x80 or a zero byte are kept exactly.
QByteArray bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

using Op = std::function<void(TextBuffer&)>;

}  // namespace

// Registering Op lets a lambda travel in a QTest data column.
Q_DECLARE_METATYPE(Op)

class ViewMirrorTest : public QObject {
  Q_OBJECT

 private:
  TextBuffer doc_;
  // Each init builds a new view over the one buffer, and cleanup destroys it.
  std::unique_ptr<EditorView> view_;

  // Keys as a keyboard sends them; a character QTest has no key for comes as the key's text.
  void type(const QString& text) {
    for (const QChar ch : text) {
      // ASCII goes through QTest's real keys; other characters reach the view only as the text of
      // a Key_unknown press and release.
      if (ch.unicode() < 0x80) {
        QTest::keyClicks(view_.get(), QString(ch));
      } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(view_.get(), &press);
        QCoreApplication::sendEvent(view_.get(), &release);
      }
    }
    // Lets events posted by the keys run before the test reads the buffer.
    QCoreApplication::processEvents();
  }
  // A position in the view's UTF-16 units, while the buffer's positions count bytes.
  int caret() const { return view_->textCursor().position(); }
  void putCaret(int position) {
    QTextCursor c = view_->textCursor();
    c.setPosition(position);
    view_->setTextCursor(c);
  }

 private slots:
  void init() {
    // The buffer is emptied before the new view is built over it, so each test starts from empty
    // text.
    doc_.SetText({});
    view_ = std::make_unique<EditorView>(doc_, nullptr);
    view_->show();
    view_->setFocus();
  }
  void cleanup() { view_.reset(); }

  void bufferWritesShowInTheView_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<Op>("op");
    const QByteArray lines = "one\r\n\x93\xfa\x96\x7b\r\nthree\r\n";  // one / 日本 / three
    QTest::newRow("whole text") << lines << Op([](TextBuffer& d) { d.SetText("x\r\ny"); });
    QTest::newRow("set a line") << lines << Op([](TextBuffer& d) { d.Lines().Set(1, "\x82\xa0"); });
    QTest::newRow("insert a line")
        << lines << Op([](TextBuffer& d) { d.Lines().Insert(1, "new"); });
    QTest::newRow("delete a line") << lines << Op([](TextBuffer& d) { d.Lines().Delete(0); });
    QTest::newRow("add to an unbroken end")
        << QByteArray("a") << Op([](TextBuffer& d) { d.Lines().Add("b"); });
    QTest::newRow("selection replaced across lines") << lines << Op([](TextBuffer& d) {
      d.SetSelection(2, 7);
      d.SetSelText("Z\r\nZ");
    });
    // Position 2 lies between CR and LF, so inserting there splits the line break into a lone CR
    // and a lone LF.
    QTest::newRow("break split: text put between CR and LF")
        << QByteArray("a\r\nb") << Op([](TextBuffer& d) { d.UserReplace(2, 0, "x"); });
    // Deleting the x at byte 2 joins the lone CR and LF into one CRLF break.
    QTest::newRow("break formed from a lone CR and LF")
        << QByteArray("a\rx\nb") << Op([](TextBuffer& d) { d.UserReplace(2, 1, ""); });
    QTest::newRow("assign in a bracket") << lines << Op([](TextBuffer& d) {
      d.Lines().Assign(std::vector<std::string>{"p", "q"});
    });
    QTest::newRow("rebuild: clear, then adds in a bracket") << lines << Op([](TextBuffer& d) {
      d.Lines().Clear();
      d.Lines().BeginUpdate();
      d.Lines().Add("k");
      d.Lines().Add("l");
      d.Lines().EndUpdate();
    });
    QTest::newRow("one small write in a bracket") << lines << Op([](TextBuffer& d) {
      d.Lines().BeginUpdate();
      d.SetSelection(0, 5);
      d.SetSelText("");
      d.Lines().EndUpdate();
    });
    // A cut and its undo must leave the view as it was.
    QTest::newRow("undo of a cut") << lines << Op([](TextBuffer& d) {
      d.UserReplace(3, 4, "");
      d.Undo();
    });
  }

  void bufferWritesShowInTheView() {
    QFETCH(QByteArray, start);
    QFETCH(Op, op);
    doc_.SetText(start.toStdString());
    QCOMPARE(view_->toPlainText(), expectedView(doc_));
    op(doc_);
    QCOMPARE(view_->toPlainText(), expectedView(doc_));
    // The caret of the view is the buffer's.
    const QTextBlock block = view_->document()->findBlockByNumber(doc_.LineFromChar(-1));
    QCOMPARE(view_->textCursor().block().blockNumber(), block.blockNumber());
  }

  void smallWriteIsAppliedWhereItHappens() {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "line\r\n";
    doc_.SetText(text);
    QSignalSpy changes(view_->document(), &QTextDocument::contentsChange);
    doc_.Lines().Set(1000, "changed");
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes[0][0].toInt(), 1000 * 5);  // the start of line 1000 in the view
    QVERIFY(changes[0][2].toInt() < 20);
    QCOMPARE(view_->document()->findBlockByNumber(1000).text(), QStringLiteral("changed"));
  }

  void wholeTextWriteReloadsOnce() {
    doc_.SetText("a\r\nb");
    int reloads = 0;
    // blockCountChanged firing once shows that the view did not rebuild itself one block at a
    // time.
    connect(view_.get(), &QPlainTextEdit::blockCountChanged, this, [&] { ++reloads; });
    trelvo2::LineList list;
    for (int i = 0; i < 500; ++i) list.add("x");
    doc_.Lines().Assign(std::move(list));
    QCOMPARE(reloads, 1);
    QCOMPARE(view_->document()->blockCount(), 501);
  }

  // あ and い take two bytes each, so view position 2 is byte 4. View position 4 is byte 7, because
  // CRLF is two bytes but one view character.
  void caretMapsByCharacterUnits() {
    doc_.SetText("\x82\xa0\x82\xa2\r\nab");  // あい / ab
    putCaret(2);
    QCOMPARE(doc_.SelStart(), Pos(4));
    putCaret(4);  // after "あい\na"
    QCOMPARE(doc_.SelStart(), Pos(7));
    doc_.SetSelStart(2);
    QCOMPARE(caret(), 1);
    doc_.SetSelStart(3);  // inside あ's second unit: the start of い
    QCOMPARE(caret(), 1);
  }

  void typingStoresShiftJis_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("ascii") << QByteArray() << 0 << QStringLiteral("ab") << QByteArray("ab");
    QTest::newRow("double-byte") << QByteArray("x") << 1 << QStringLiteral("表ソ")
                                 << QByteArray("x\x95\x5c\x83\x5c");
    QTest::newRow("half-width kana")
        << QByteArray() << 0 << QStringLiteral("ｱ") << QByteArray("\xb1");
    QTest::newRow("tab") << QByteArray("a") << 1 << QStringLiteral("\t") << QByteArray("a\t");
    // Bytes with no character are kept as they were; view position 1 follows the single byte 0x80,
    // so z goes in between.
    QTest::newRow("between unmapped bytes kept exact")
        << QByteArray("\x80\xfd\r\n\xa0\x81") << 1 << QStringLiteral("z")
        << QByteArray("\x80z\xfd\r\n\xa0\x81");
    QTest::newRow("after a lone lead byte at the end")
        << QByteArray("\xa0\x81") << 2 << QStringLiteral("!") << QByteArray("\xa0\x81!");
    // A character outside code page 932 is stored as "?".
    QTest::newRow("outside code page 932 becomes ?")
        << QByteArray("ab") << 1 << QStringLiteral("한") << QByteArray("a?b");
  }

  void typingStoresShiftJis() {
    QFETCH(QByteArray, start);
    QFETCH(int, at);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    doc_.SetText(start.toStdString());
    putCaret(at);
    type(typed);
    QCOMPARE(bytes(doc_.Text()), stored);
    QCOMPARE(view_->toPlainText(), expectedView(doc_));
    // In every row the caret's view position equals its byte offset, so the buffer's caret must
    // move on by exactly the bytes added, for example 1 + 4 = 5 for "表ソ".
    QCOMPARE(doc_.SelStart(), Pos(at + static_cast<int>(stored.size() - start.size())));
    QVERIFY(doc_.CanUndo());
  }

  // The caret sits between x and y: Backspace removes x, Delete removes y, and the unmapped bytes
  // around them stay.
  void deletingKeepsUnmappedBytesExact() {
    doc_.SetText("\x80xy\xfd\x81");
    putCaret(2);
    QTest::keyClick(view_.get(), Qt::Key_Backspace);
    QTest::keyClick(view_.get(), Qt::Key_Delete);
    QCOMPARE(bytes(doc_.Text()), QByteArray("\x80\xfd\x81"));
    QCOMPARE(view_->toPlainText(), expectedView(doc_));
  }

  void typedByteThatPairsWithALoneLeadShowsThePair() {
    doc_.SetText("\x81");  // a lone lead byte
    putCaret(1);
    type(QStringLiteral("A"));  // 0x41 is a trail byte: the two are now "、"
    QCOMPARE(bytes(doc_.Text()), QByteArray("\x81"
                                            "A"));
    QCOMPARE(view_->toPlainText(), QStringLiteral("、"));
    QCOMPARE(doc_.SelStart(), Pos(2));
  }

  // Preedit text is not written to the buffer; only the committed 日本 is stored, as four bytes.
  void inputMethodCommitIsStored() {
    QInputMethodEvent preedit(QStringLiteral("にほん"), {});
    QCoreApplication::sendEvent(view_.get(), &preedit);
    QCOMPARE(doc_.Text(), std::string());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(view_.get(), &commit);
    QCOMPARE(bytes(doc_.Text()), QByteArray("\x93\xfa\x96\x7b"));
  }

  void selectionByKeyboardIsTheBuffers() {
    doc_.SetText(
        "\x82\xa0"
        "bc\r\nd");
    // Two Shift+Right moves select あ and b, three bytes, which Return replaces with CRLF.
    putCaret(0);
    QTest::keyClick(view_.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view_.get(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(doc_.SelStart(), Pos(0));
    QCOMPARE(doc_.SelLength(), Pos(3));
    QTest::keyClick(view_.get(), Qt::Key_Return);
    QCOMPARE(bytes(doc_.Text()), QByteArray("\r\nc\r\nd"));
  }

  // One Ctrl+Z removes both typed characters from buffer and view.
  void undoKeyUsesTheBuffer() {
    type(QStringLiteral("ab"));
    QTest::keyClick(view_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc_.Text(), std::string());
    QCOMPARE(view_->toPlainText(), QString());
  }
};

QTEST_MAIN(ViewMirrorTest)
#include "view_mirror_test.moc"
