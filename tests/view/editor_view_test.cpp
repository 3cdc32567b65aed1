// The editor view shows the buffer's bytes and stores what is typed, clicked, dropped or
// committed by an input method as the buffer's own edits, the caret always on a character.
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>
#include <functional>

#include "core/cp932.h"
#include "view/editor_view.h"

using trelvo2::Pos;
using trelvo2::Range;
using trelvo2::TextBuffer;
using trelvo2::app::EditorView;
namespace cp932 = trelvo2::cp932;

namespace {

// Builds the text a row should show from buffer bytes through cp932::toView; expected rows are
// compared with shownRow through it, unmapped and control bytes included.
QString shown(std::string_view bytes) {
  const std::u16string units = cp932::toView(bytes);
  return QString(reinterpret_cast<const QChar*>(units.data()),
                 static_cast<qsizetype>(units.size()));
}

// Copies exactly size bytes, so QCOMPARE shows the stored bytes on failure.
QByteArray bytes(const std::string& s) {
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

using Op = std::function<void(TextBuffer&)>;
using Keys = QList<QPair<int, int>>;  // key, modifiers

}  // namespace

namespace trelvo2 {
// QTest prints a Range in QCOMPARE failures through this overload, as [start, end); qstrdup gives
// the buffer QTest frees.
char* toString(const Range& r) {
  return qstrdup(QStringLiteral("[%1, %2)").arg(r.start).arg(r.end()).toUtf8().constData());
}
}  // namespace trelvo2

// Needed for the Op and Range data columns read with QFETCH.
Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(Range)

class EditorViewTest : public QObject {
  Q_OBJECT

 private:
  TextBuffer doc_;
  // Declared after doc_, so the view is destroyed before the buffer it was built on even without
  // cleanup.
  std::unique_ptr<EditorView> view_;

  // Keys as a keyboard sends them; a character QTest has no key for comes as the key's text.
  void type(const QString& text) {
    for (const QChar ch : text) {
      // ASCII has QTest keys; other characters arrive as Key_unknown with the character as the
      // event's text.
      if (ch.unicode() < 0x80) {
        QTest::keyClicks(view_.get(), QString(ch));
      } else {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(view_.get(), &press);
      }
    }
  }
  // Where the caret at p is drawn, moved by `cells` character cells.
  QPoint pointOf(Pos p, double cells = 0.25) {
    const Range kept = doc_.Selection();
    // The caret is moved to p only to read where it is drawn, and the kept selection is put back
    // at once.
    doc_.SetSelection(p, 0);
    const QRect at = view_->caretRect();
    doc_.SetSelection(kept.start, kept.length);
    // One cell is the advance of M; the default 0.25 cell lands just right of the caret, inside
    // the next character's left part.
    const double cell = QFontMetricsF(view_->font()).horizontalAdvance(QLatin1Char('M'));
    return QPoint(at.left() + static_cast<int>(cells * cell), at.center().y());
  }
  // Lines 0..n-1 as the view shows them from the top.
  QStringList rows(int n) {
    QStringList out;
    // Rows are counted from the top of the view, not from the text's first line.
    for (int i = 0; i < n; ++i) out << view_->shownRow(i);
    return out;
  }
  Range selection() const { return doc_.Selection(); }

 private slots:
  // Runs before each test function: a fresh empty buffer and view, shown and focused so that key
  // events reach it.
  void init() {
    doc_.SetText({});
    view_ = std::make_unique<EditorView>(doc_, nullptr);
    view_->resize(420, 300);
    view_->show();
    view_->setFocus();
    // Sizes and caret rectangles are read only after the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
  }
  // Runs after each test function, before the next init builds a new view on doc_.
  void cleanup() { view_.reset(); }

  void bufferWritesShowInTheView_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<Op>("op");
    const QByteArray lines = "one\r\n\x93\xfa\x96\x7b\r\nthree\r\n";  // one / 日本 / three
    // Each row writes to the buffer directly, not through the view; the view must follow on its
    // own.
    QTest::newRow("whole text") << lines << Op([](TextBuffer& d) { d.SetText("x\r\ny"); });
    QTest::newRow("set a line") << lines << Op([](TextBuffer& d) { d.Lines().Set(1, "\x82\xa0"); });
    QTest::newRow("insert a line")
        << lines << Op([](TextBuffer& d) { d.Lines().Insert(1, "new"); });
    QTest::newRow("delete a line") << lines << Op([](TextBuffer& d) { d.Lines().Delete(0); });
    // Deleting the x at 2 brings the lone CR and LF together into one CR LF break.
    QTest::newRow("break formed from a lone CR and LF")
        << QByteArray("a\rx\nb") << Op([](TextBuffer& d) { d.UserReplace(2, 1, ""); });
    QTest::newRow("control bytes and unmapped bytes")
        << QByteArray() << Op([](TextBuffer& d) { d.SetText("\x01\t\x80\xfd\x85\x40"); });
    QTest::newRow("assign in a bracket") << lines << Op([](TextBuffer& d) {
      d.Lines().Assign(std::vector<std::string>{"p", "q"});
    });
    QTest::newRow("undo of a cut") << lines << Op([](TextBuffer& d) {
      d.UserReplace(3, 4, "");
      d.Undo();
    });
  }
  void bufferWritesShowInTheView() {
    QFETCH(QByteArray, start);
    QFETCH(Op, op);
    doc_.SetText(start.toStdString());
    op(doc_);
    QStringList expected;
    // Expected rows come from the buffer's lines after op, through the same conversion as shown.
    for (int i = 0; i < 4; ++i) expected << shown(doc_.Lines()[i]);
    QCOMPARE(rows(4), expected);
    // The caret must still have a place after the text changed under it.
    QVERIFY(view_->caretRect().isValid());
  }

  void typingStoresShiftJis_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("ascii") << QByteArray() << 0 << QStringLiteral("ab") << QByteArray("ab");
    // 表 and ソ both end in 0x5C, stored as trail bytes after x.
    QTest::newRow("double-byte") << QByteArray("x") << 1 << QStringLiteral("表ソ")
                                 << QByteArray("x\x95\x5c\x83\x5c");
    QTest::newRow("half-width kana")
        << QByteArray() << 0 << QStringLiteral("ｱ") << QByteArray("\xb1");
    QTest::newRow("tab") << QByteArray("a") << 1 << QStringLiteral("\t") << QByteArray("a\t");
    // Return stores CR LF, two bytes, between a and b.
    QTest::newRow("return") << QByteArray("ab") << 1 << QStringLiteral("\r")
                            << QByteArray("a\r\nb");
    QTest::newRow("between unmapped bytes kept exact")
        << QByteArray("\x80\xfd\r\n\xa0\x81") << 1 << QStringLiteral("z")
        << QByteArray("\x80z\xfd\r\n\xa0\x81");
    // A character code page 932 lacks is stored as ?.
    QTest::newRow("outside code page 932 becomes ?")
        << QByteArray("ab") << 1 << QStringLiteral("한") << QByteArray("a?b");
  }
  void typingStoresShiftJis() {
    QFETCH(QByteArray, start);
    QFETCH(int, at);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    doc_.SetText(start.toStdString());
    doc_.SetSelStart(at);
    type(typed);
    QCOMPARE(bytes(doc_.Text()), stored);
    // Worked: for the double-byte row, x grows to five bytes, so the caret moves from 1 to 1 + 4 =
    // 5.
    QCOMPARE(doc_.SelStart(), Pos(at + static_cast<int>(stored.size() - start.size())));
    // Typing is recorded for undo.
    QVERIFY(doc_.CanUndo());
  }

  // A key with Alt or Ctrl types nothing, whatever text the keyboard gives it.
  void commandKeysTypeNothing_data() {
    QTest::addColumn<int>("mods");
    QTest::newRow("Alt") << int(Qt::AltModifier);
    QTest::newRow("Alt+Shift") << int(Qt::AltModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Alt") << int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("Ctrl") << int(Qt::ControlModifier);
  }
  void commandKeysTypeNothing() {
    QFETCH(int, mods);
    doc_.SetText("xay");
    doc_.SetSelection(1, 1);
    // The key carries the text r, so only the modifiers keep it from typing.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::KeyboardModifiers(mods), QStringLiteral("r"));
    QCoreApplication::sendEvent(view_.get(), &press);
    QCOMPARE(bytes(doc_.Text()), QByteArray("xay"));
    // The selection is kept too: the key neither types over it nor deletes it.
    QCOMPARE(selection(), (Range{1, 1}));
  }

  void typedByteThatPairsWithALoneLeadShowsThePair() {
    doc_.SetText("\x81");  // a lone lead byte
    doc_.SetSelStart(1);
    type(QStringLiteral("A"));  // 0x41 is a trail byte: the two are now "、"
    QCOMPARE(view_->shownRow(0), QStringLiteral("、"));
    // The caret lands after the pair, not between its two bytes.
    QCOMPARE(doc_.SelStart(), Pos(2));
  }

  void deletionKeysTakeWholeCharacters_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("left");
    // At 3 the caret follows あ (0x82 0xA0 at 1 and 2), so backspace removes both bytes.
    QTest::newRow("backspace over a double-byte")
        << QByteArray("a\x82\xa0z") << 3 << int(Qt::Key_Backspace) << QByteArray("az");
    QTest::newRow("backspace over CR LF")
        << QByteArray("a\r\nb") << 3 << int(Qt::Key_Backspace) << QByteArray("ab");
    QTest::newRow("delete of CR LF")
        << QByteArray("a\r\nb") << 1 << int(Qt::Key_Delete) << QByteArray("ab");
    // Only x goes; the unmapped 0x80, 0xFD and 0x81 around it stay as they were.
    QTest::newRow("delete keeps unmapped bytes exact")
        << QByteArray("\x80x\xfd\x81") << 1 << int(Qt::Key_Delete) << QByteArray("\x80\xfd\x81");
  }
  void deletionKeysTakeWholeCharacters() {
    QFETCH(QByteArray, start);
    QFETCH(int, at);
    QFETCH(int, key);
    QFETCH(QByteArray, left);
    doc_.SetText(start.toStdString());
    doc_.SetSelStart(at);
    QTest::keyClick(view_.get(), Qt::Key(key));
    QCOMPARE(bytes(doc_.Text()), left);
  }

  // The caret moves by whole characters and display rows, never into a double-byte character
  // or between CR and LF.
  void keysMoveTheCaret_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<Range>("expected");
    // Offsets: abcd 0 to 3, CR LF 4 and 5, あ 6 and 7, い 8 and 9, x 10, y 11, end 12.
    const QByteArray mixed = "abcd\r\n\x82\xa0\x82\xa2xy";  // abcd / あいxy
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("right over a double-byte")
        << mixed << 6 << Keys{{Qt::Key_Right, 0}} << Range{8, 0};
    QTest::newRow("right over CR LF") << mixed << 4 << Keys{{Qt::Key_Right, 0}} << Range{6, 0};
    QTest::newRow("left over CR LF") << mixed << 6 << Keys{{Qt::Key_Left, 0}} << Range{4, 0};
    QTest::newRow("left over a double-byte")
        << mixed << 10 << Keys{{Qt::Key_Left, 0}} << Range{8, 0};
    // Column 3 of the first line falls on 9, the second byte of い, so the caret stops at 8.
    QTest::newRow("down into a double-byte stops before it")
        << mixed << 3 << Keys{{Qt::Key_Down, 0}} << Range{8, 0};
    QTest::newRow("up keeps the column") << mixed << 8 << Keys{{Qt::Key_Up, 0}} << Range{2, 0};
    QTest::newRow("down and up come back")
        << mixed << 1 << Keys{{Qt::Key_Down, 0}, {Qt::Key_Up, 0}} << Range{1, 0};
    QTest::newRow("end and home") << mixed << 7 << Keys{{Qt::Key_End, 0}} << Range{12, 0};
    QTest::newRow("home") << mixed << 10 << Keys{{Qt::Key_Home, 0}} << Range{6, 0};
    QTest::newRow("ctrl+end") << mixed << 0 << Keys{{Qt::Key_End, ctrl}} << Range{12, 0};
    QTest::newRow("ctrl+home") << mixed << 9 << Keys{{Qt::Key_Home, ctrl}} << Range{0, 0};
    // From 4 the first step crosses CR LF to 6, the second crosses あ to 8, giving {4, 4}.
    QTest::newRow("shift+right twice")
        << mixed << 4 << Keys{{Qt::Key_Right, shift}, {Qt::Key_Right, shift}} << Range{4, 4};
    // Right selects あ, {6, 2}; left shrinks it back to the anchor; left again crosses CR LF on the
    // other side, {4, 2}.
    QTest::newRow("shift+left back over the anchor")
        << mixed << 6 << Keys{{Qt::Key_Right, shift}, {Qt::Key_Left, shift}, {Qt::Key_Left, shift}}
        << Range{4, 2};
    QTest::newRow("shift+down") << mixed << 2 << Keys{{Qt::Key_Down, shift}} << Range{2, 6};
    QTest::newRow("shift+ctrl+end")
        << mixed << 8 << Keys{{Qt::Key_End, shift | ctrl}} << Range{8, 4};
    // Right without Shift ends the selection {0, 1} at its end, 1.
    QTest::newRow("right collapses a selection to its end")
        << mixed << 0 << Keys{{Qt::Key_Right, shift}, {Qt::Key_Right, 0}} << Range{1, 0};
    QByteArray many;
    for (int i = 0; i < 200; ++i) many += "line\r\n";
    // A start of -1 marks the row checked by page step below instead of by selection.
    QTest::newRow("page down moves a page of rows")
        << many << 0 << Keys{{Qt::Key_PageDown, 0}} << Range{-1, 0};
  }
  void keysMoveTheCaret() {
    QFETCH(QByteArray, text);
    QFETCH(int, at);
    QFETCH(Keys, keys);
    QFETCH(Range, expected);
    doc_.SetText(text.toStdString());
    doc_.SetSelStart(at);
    for (const auto& [key, mods] : keys) {
      QTest::keyClick(view_.get(), Qt::Key(key), Qt::KeyboardModifiers(mods));
    }
    if (expected.start < 0) {  // a page: as many lines as are in view, all of them shown
      const int line = doc_.LineFromChar(-1);
      QVERIFY(line > 5);
      QCOMPARE(view_->verticalScrollBar()->pageStep(), line);
      QVERIFY(view_->caretRect().isValid());
      return;
    }
    QCOMPARE(selection(), expected);
    QVERIFY(view_->caretRect().isValid());
  }

  void mouseSelects_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("from");
    QTest::addColumn<double>("fromCells");
    QTest::addColumn<int>("to");
    QTest::addColumn<Range>("expected");
    // Offsets: hello world 0 to 10, CR LF 11 and 12, 日本語 13 to 18, です 19 to 22, a space, then ok.
    const QByteArray text =
        "hello world\r\n\x93\xfa\x96\x7b\x8c\xea\x82\xc5\x82\xb7 ok";  // 日本語です
    QTest::newRow("click") << text << "click" << 3 << 0.25 << 0 << Range{3, 0};
    // 1.6 cells from 日's start at 13 falls past its middle, so the caret goes after it to 15; 0.9
    // in the next row keeps it at 13.
    QTest::newRow("click in the right half of a double-byte")
        << text << "click" << 13 << 1.6 << 0 << Range{15, 0};
    QTest::newRow("click in the left half of a double-byte")
        << text << "click" << 13 << 0.9 << 0 << Range{13, 0};
    // Five cells past the end of hello world stays at 11, before the break.
    QTest::newRow("click past the end of a line")
        << text << "click" << 11 << 5.0 << 0 << Range{11, 0};
    QTest::newRow("drag") << text << "drag" << 1 << 0.25 << 15 << Range{1, 14};
    // A backward drag from 15 to 2 is stored from its lower end, {2, 13}.
    QTest::newRow("drag backwards") << text << "drag" << 15 << 0.25 << 2 << Range{2, 13};
    QTest::newRow("double-click a word") << text << "double" << 7 << 0.25 << 0 << Range{6, 5};
    // The kanji run 日本語 is one word, {13, 6}, and the hiragana run です another, {19, 4}.
    QTest::newRow("double-click kanji") << text << "double" << 15 << 0.25 << 0 << Range{13, 6};
    QTest::newRow("double-click hiragana") << text << "double" << 19 << 0.25 << 0 << Range{19, 4};
    // A plain click at 4 and a Shift click at 15 select {4, 11}.
    QTest::newRow("shift-click") << text << "shift" << 4 << 0.25 << 15 << Range{4, 11};
  }
  void mouseSelects() {
    QFETCH(QByteArray, text);
    QFETCH(QString, gesture);
    QFETCH(int, from);
    QFETCH(double, fromCells);
    QFETCH(int, to);
    QFETCH(Range, expected);
    doc_.SetText(text.toStdString());
    // Mouse events go to the viewport, the widget the rows are painted on.
    QWidget* port = view_->viewport();
    const QPoint start = pointOf(from, fromCells);
    const QPoint end = pointOf(to);
    // Each gesture must emit mousePressed at least once.
    QSignalSpy presses(view_.get(), &EditorView::mousePressed);
    if (gesture == "click") {
      QTest::mouseClick(port, Qt::LeftButton, {}, start);
    } else if (gesture == "double") {
      QTest::mouseDClick(port, Qt::LeftButton, {}, start);
    } else if (gesture == "shift") {
      QTest::mouseClick(port, Qt::LeftButton, {}, start);
      QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, end);
    } else {
      QTest::mousePress(port, Qt::LeftButton, {}, start);
      QTest::mouseMove(port, end);
      QTest::mouseRelease(port, Qt::LeftButton, {}, end);
    }
    QCOMPARE(selection(), expected);
    QVERIFY(!presses.isEmpty());
  }

  // A line of megabytes: the view shows its visible part wherever the caret goes, and with
  // wrap on its rows follow each other.
  void longLine() {
    std::string line;
    // Each piece is 日 (0x93 0xFA) and a digit, three bytes, so the line's length is a multiple of
    // 3 and every third byte starts a character.
    for (int i = 0; line.size() < 2'000'000; ++i) line += "\x93\xfa" + std::to_string(i % 10);
    doc_.SetText(line + "\r\nend");
    QTest::keyClick(view_.get(), Qt::Key_End);
    QCOMPARE(doc_.SelStart(), Pos(line.size()));
    QVERIFY(view_->caretRect().isValid());
    // 30 being a multiple of 3, the tail compared starts on a character.
    QVERIFY(view_->shownRow(0).endsWith(shown(line.substr(line.size() - 30))));
    QTest::keyClick(view_.get(), Qt::Key_Left);
    QCOMPARE(doc_.SelStart(), Pos(line.size() - 1));
    QTest::keyClick(view_.get(), Qt::Key_Left);
    // Left after the digit crosses both bytes of 日 at once, three bytes back from the end.
    QCOMPARE(doc_.SelStart(), Pos(line.size() - 3));  // before 日, not inside it
    type(QStringLiteral("x"));
    // x sits before 日 and the final digit, with no character split.
    QCOMPARE(doc_.Text().substr(line.size() - 3, 4), std::string("x\x93\xfa") + line.back());

    view_->setWordWrap(true);
    QVERIFY(view_->caretRect().isValid());
    QTest::keyClick(view_.get(), Qt::Key_Home, Qt::ControlModifier);
    const QStringList top = rows(3);
    QVERIFY(top[0].size() > 10 && top[1].size() > 10);
    // The rows joined are a prefix of the line's start: wrapped rows follow each other with no
    // bytes lost or repeated.
    QVERIFY(shown(line.substr(0, 1000)).startsWith(top.join(QString())));
    const int page = view_->verticalScrollBar()->pageStep();
    const QString below = view_->shownRow(page);
    QTest::keyClick(view_.get(), Qt::Key_PageDown);
    // PageDown brings the row a page below the top to the top.
    QCOMPARE(view_->shownRow(0), below);
    QVERIFY(view_->caretRect().isValid());
    QTest::keyClick(view_.get(), Qt::Key_End, Qt::ControlModifier);
    const QRect caret = view_->caretRect();
    // The caret's top over its height gives its row in view, which must show end after Ctrl+End.
    QCOMPARE(view_->shownRow(caret.top() / caret.height()), QStringLiteral("end"));
  }

  void inputMethod() {
    doc_.SetText("ab");
    doc_.SetSelStart(1);
    QInputMethodEvent preedit(QStringLiteral("にほん"), {});
    QCoreApplication::sendEvent(view_.get(), &preedit);
    QCOMPARE(doc_.Text(), std::string("ab"));  // composing is not typing yet
    const QRectF caret = view_->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    QVERIFY(caret.left() > view_->caretRect().left());  // at the composing cursor, after it
    QCOMPARE(view_->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("ab"));
    // Surrounding text is the caret's line, and 1 is the caret within it.
    QCOMPARE(view_->inputMethodQuery(Qt::ImCursorPosition).toInt(), 1);

    // Converting, the input method marks its segment in a format of its own and hides its cursor
    // at the segment's start, where the candidate window goes.
    QTextCharFormat marked;
    marked.setBackground(QColor(0, 0, 255));
    // The format covers 日 only, from 0 for 1; the Cursor attribute of length 0 hides the cursor at
    // 0.
    QInputMethodEvent converting(QStringLiteral("日本"),
                                 {{QInputMethodEvent::TextFormat, 0, 1, marked},
                                  {QInputMethodEvent::Cursor, 0, 0, QVariant()}});
    QCoreApplication::sendEvent(view_.get(), &converting);
    const QRect at = view_->caretRect();
    // The query's rectangle is the caret rectangle shifted by the viewport's x, at the segment's
    // start where the hidden cursor sits.
    QCOMPARE(view_->inputMethodQuery(Qt::ImCursorRectangle).toRectF().left(),
             at.left() + view_->viewport()->x());
    const QImage painted = view_->viewport()->grab().toImage();
    int markedPixels = 0;
    for (int y = at.top(); y <= at.bottom(); ++y) {
      // A square of the caret's height from its left is searched for pixels of the marked blue.
      for (int x = at.left(); x < at.left() + at.height(); ++x) {
        markedPixels += painted.pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
      }
    }
    // More blue pixels than one column holds means the segment is painted in the input method's
    // format.
    QVERIFY(markedPixels > at.height());

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QCoreApplication::sendEvent(view_.get(), &commit);
    QCOMPARE(bytes(doc_.Text()), QByteArray("a\x93\xfa\x96\x7b"
                                            "b"));
    // The commit goes in at the caret, 1, and the caret ends after the four new bytes, at 5.
    QCOMPARE(doc_.SelStart(), Pos(5));
    // One undo removes the whole commit.
    doc_.Undo();
    QCOMPARE(doc_.Text(), std::string("ab"));

    // A commit that replaces the two characters before the caret.
    doc_.SetSelStart(2);
    QInputMethodEvent replace;
    // Replaces from two characters before the cursor, two characters long: ab becomes 表, 0x95
    // 0x5C.
    replace.setCommitString(QStringLiteral("表"), -2, 2);
    QCoreApplication::sendEvent(view_.get(), &replace);
    QCOMPARE(bytes(doc_.Text()), QByteArray("\x95\x5c"));
  }

  void textDropsAreInsertedAndFilesAreNot() {
    doc_.SetText("ab\r\ncd");
    QMimeData data;
    data.setText(QStringLiteral("表\nx"));
    const QPoint at = pointOf(1);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view_->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view_->viewport(), &drop);
    // The dropped LF is stored as CR LF, and the text goes in at 1, between a and b.
    QCOMPARE(bytes(doc_.Text()), QByteArray("a\x95\x5c\r\nxb\r\ncd"));
    QVERIFY(doc_.CanUndo());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
    QDragEnterEvent fileEnter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view_->viewport(), &fileEnter);
    // A drag of file URLs is not accepted, so nothing would be dropped.
    QVERIFY(!fileEnter.isAccepted());
  }

  void popupMenuOpensAtTheMouse() {
    QMenu menu;
    menu.addAction(QStringLiteral("x"));
    view_->setPopupMenu(&menu);
    bool opened = false;
    // Queued before the event, the timer checks whether the menu shows once events are next
    // processed, and closes it so the test goes on.
    QTimer::singleShot(0, &menu, [&] {
      opened = menu.isVisible();
      menu.close();
    });
    // A mouse-made event at (5, 5), with its global point.
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), view_->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(view_->viewport(), &e);
    QVERIFY(opened);
  }

  void controlWheelScrollsWithoutChangingTheFont() {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line\r\n";
    doc_.SetText(text);
    const QFont before = view_->font();
    const QPoint at(20, 20);
    QWheelEvent wheel(at, view_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view_->viewport(), &wheel);
    // Ctrl with the wheel leaves the font as it was and still scrolls the text.
    QCOMPARE(view_->font(), before);
    QVERIFY(view_->firstVisibleLine() > 0);
  }

  // A wheel's notch scrolls the system's lines per notch; a touchpad's small steps add up to
  // whole rows, whether it tells angles or only pixels.
  void wheelScrollsByRows_data() {
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<QPoint>("pixels");  // in rows, made pixels by the row height
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("rows");
    const int notch = QApplication::wheelScrollLines();
    // One notch is an angle of 120, worth wheelScrollLines rows.
    QTest::newRow("one notch") << QPoint(0, -120) << QPoint() << 1 << notch;
    // Eight steps of 15 make 120, one notch.
    QTest::newRow("a touchpad's eighths of a notch")
        << QPoint(0, -15) << QPoint(0, -1) << 8 << notch;
    QTest::newRow("a touchpad's eighths of a notch, back up")
        << QPoint(0, 15) << QPoint(0, 1) << 8 << -notch;
    // No angle: each pixel delta is one row's height, plus or minus half, scrolling 5 rows over 5
    // events.
    QTest::newRow("pixels only, a row at a time") << QPoint() << QPoint(0, -1) << 5 << 5;
    QTest::newRow("pixels only, three rows at once") << QPoint() << QPoint(0, -3) << 1 << 3;
  }
  void wheelScrollsByRows() {
    QFETCH(QPoint, angle);
    QFETCH(QPoint, pixels);
    QFETCH(int, events);
    QFETCH(int, rows);
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line\r\n";
    doc_.SetText(text);
    doc_.SetSelStart(doc_.LineIndex(100));
    view_->verticalScrollBar()->setValue(50);
    const QPoint at(20, 20);
    const auto rowHeight = static_cast<int>(std::ceil(QFontMetricsF(view_->font()).lineSpacing()));
    // With a row height of 16 and pixels of -1 row, the deltas run -24, -8, -24, -8, -24: 88
    // pixels over five events, five whole rows and half a row left over.
    for (int i = 0; i < events; ++i) {
      // Half a row more or less each time: the remainders add up, none is lost.
      const QPoint px = pixels * rowHeight + QPoint(0, i % 2 ? rowHeight / 2 : -(rowHeight / 2));
      // pixelDelta stays empty for angle-only rows, so only angleDelta counts there.
      QWheelEvent wheel(at, view_->viewport()->mapToGlobal(at), pixels.isNull() ? QPoint() : px,
                        angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(view_->viewport(), &wheel);
    }
    // Negative deltas scroll down: the top line grows by rows.
    QCOMPARE(view_->firstVisibleLine(), 50 + rows);
    QCOMPARE(doc_.SelStart(), doc_.LineIndex(100));  // the caret stays where it was
  }

  void undoKeyUsesTheBuffer() {
    type(QStringLiteral("ab"));
    // One Ctrl+Z takes back both typed characters.
    QTest::keyClick(view_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc_.Text(), std::string());
    // The view's row follows the undo.
    QCOMPARE(view_->shownRow(0), QString());
  }
};

// Builds the application the widgets need and runs every private slot as a test; the moc include
// below supplies the Q_OBJECT code for this file.
QTEST_MAIN(EditorViewTest)
#include "editor_view_test.moc"
