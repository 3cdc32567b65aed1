/*
 * Times the editor view against a bare QPlainTextEdit and under heavy use: opening documents of
 * each given size, one line of about 20 MB, typing in the middle of the largest size, and the same
 * keys with every mark and shading on. Each case builds an Editor, which owns a TextBuffer and an
 * EditorView over it and waits for the window to be exposed. Keys are sent straight to the view
 * and followed by a synchronous repaint, so each time covers the edit and its paint. Idle CPU
 * comes from the process CPU clock while an empty event loop runs.
 */
#include "editor_bench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/platform/fonts.h"
#include "app_bench_common.h"
#include "bench_document.h"
#include "core/cp932.h"
#include "core/session.h"
#include "core/text_buffer.h"
#include "search/shown_occurrences.h"
#include "view/editor_view.h"

namespace trelvo2::bench {
namespace {

// Process CPU time rather than wall time, so idleCpu counts only work done by this process.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The share of a core the process used while its event loop ran idle for `ms`.
double idleCpu(int ms) {
  const double before = cpuSeconds();
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  // CPU seconds times 1000 over the wall milliseconds: 0.03 s used over 3000 ms gives 0.01,
  // printed as 1.0 %.
  return (cpuSeconds() - before) * 1000 / ms;
}

struct Editor {
  TextBuffer doc;
  // doc is declared before view, so it is constructed before the view that is given it and
  // destroyed after it.
  app::EditorView view{doc, nullptr};
  Editor() {
    view.setFont(app::substitutedFont(app::kGothic, 13));
    view.resize(kWindow);
    view.show();
    view.setFocus();
    // Painting starts once the window is exposed.
    QElapsedTimer wait;
    wait.start();
    // Waits at most 5 s; on timeout the bench goes on with an unexposed window instead of hanging.
    while (!(view.windowHandle() && view.windowHandle()->isExposed()) && wait.elapsed() < 5000) {
      QApplication::processEvents();
    }
  }
  // A key as the keyboard sends it, and the paint that shows its effect.
  double key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    // sendEvent handles the key before returning, so the repaint that follows already shows its
    // effect.
    QApplication::sendEvent(&view, &press);
    view.viewport()->repaint();
    // The line numbers follow in their own margin when it is shown.
    if (auto* margin = view.findChild<QWidget*>(QStringLiteral("lineNumbers"));
        margin && margin->isVisible()) {
      margin->repaint();
    }
    return msSince(timer);
  }
  double paint() {
    QElapsedTimer timer;
    timer.start();
    view.viewport()->repaint();
    return msSince(timer);
  }
};

// Times of n presses of one key: the mean and the slowest.
void keys(Editor& e, const char* name, int n, int key, Qt::KeyboardModifiers mods = {},
          const QString& text = {}) {
  double total = 0;
  double worst = 0;
  for (int i = 0; i < n; ++i) {
    const double ms = e.key(key, mods, text);
    total += ms;
    worst = std::max(worst, ms);
  }
  std::printf("  %-34s %8.2f ms mean %8.2f ms slowest (%d keys)\n", name, total / n, worst, n);
}

void openDocuments(const std::vector<int>& sizes) {
  std::printf("open (text, then the first paint), %dx%d window\n", kWindow.width(),
              kWindow.height());
  std::printf("  %-6s %12s %12s %7s %14s %14s\n", "size", "editor ms", "bare ms", "speedup",
              "editor +MB", "bare +MB");
  for (const int mb : sizes) {
    const std::string bytes = makeDocument(static_cast<std::size_t>(mb) * kMiB);
    double editorMs = 0;
    double editorMb = 0;
    // Memory is counted on top of the running program with its window empty, after it has shown
    // a page of text once: the fonts' pages it touched then do not grow with the document.
    {
      // Each Editor lives in its own block and is destroyed before the bare widget is built and
      // measured.
      Editor e;
      e.doc.SetText(makeDocument(4096));
      e.view.viewport()->repaint();
      e.doc.SetText(std::string());
      e.view.viewport()->repaint();
      const double before = residentMb();
      QElapsedTimer timer;
      timer.start();
      e.doc.SetText(bytes);
      e.view.viewport()->repaint();
      editorMs = msSince(timer);
      editorMb = residentMb() - before;
    }
    double bareMs = 0;
    double bareMb = 0;
    {
      QPlainTextEdit bare;
      bare.setLineWrapMode(QPlainTextEdit::NoWrap);
      bare.resize(kWindow);
      bare.show();
      bare.viewport()->repaint();
      const double before = residentMb();
      // Decoding to UTF-16 happens before the timer starts, so the bare time counts only
      // setPlainText and its paint, while the editor time includes taking in the Shift_JIS bytes.
      const std::u16string units = cp932::toView(bytes);
      QElapsedTimer timer;
      timer.start();
      bare.setPlainText(QString(reinterpret_cast<const QChar*>(units.data()),
                                static_cast<qsizetype>(units.size())));
      bare.viewport()->repaint();
      bareMs = msSince(timer);
      bareMb = residentMb() - before;
    }
    // Speedup is bareMs / editorMs: a bare 900 ms against an editor 300 ms prints 3.0.
    std::printf("  %3d MB %12.0f %12.0f %7.1f %14.0f %14.0f\n", mb, editorMs, bareMs,
                bareMs / editorMs, editorMb, bareMb);
    std::fflush(stdout);
  }
}

void longLine() {
  // Removing every CR and LF joins the whole generated document into one line, 20 MB or a little
  // more, less its line breaks.
  std::string line = makeDocument(20 * kMiB);
  std::erase(line, '\r');
  std::erase(line, '\n');
  Editor e;
  QElapsedTimer timer;
  timer.start();
  e.doc.SetText(line);
  e.view.viewport()->repaint();
  std::printf("one line of %zu bytes\n  open and first paint %8.0f ms\n", line.size(),
              msSince(timer));
  // The first End is timed alone because it walks the whole line; the second End, after Home, is
  // compared against it.
  keys(e, "End (first walk of the line)", 1, Qt::Key_End);
  keys(e, "Home", 1, Qt::Key_Home);
  keys(e, "End again", 1, Qt::Key_End);
  keys(e, "Left", 50, Qt::Key_Left);
  keys(e, "typing at the end", 50, Qt::Key_X, {}, QStringLiteral("x"));
  keys(e, "Backspace at the end", 50, Qt::Key_Backspace);
  // Moving the caret with SetSelStart is not timed; only the keys after it are.
  e.doc.SetSelStart(static_cast<Pos>(line.size() / 2));
  keys(e, "typing in the middle", 50, Qt::Key_X, {}, QStringLiteral("x"));
  keys(e, "Right in the middle", 50, Qt::Key_Right);
  std::printf("  idle CPU over 3 s %8.1f %%\n", 100 * idleCpu(3000));

  e.doc.SetSelStart(0);
  timer.restart();
  // Wrap is turned on with the caret at 0, so the first wrapped paint shows the start of the line.
  e.view.setWordWrap(true);
  e.view.viewport()->repaint();
  std::printf("  word wrap on, first paint %8.2f ms\n", msSince(timer));
  keys(e, "PageDown with wrap", 20, Qt::Key_PageDown);
  keys(e, "Down with wrap", 50, Qt::Key_Down);
  keys(e, "typing with wrap", 50, Qt::Key_X, {}, QStringLiteral("x"));
  keys(e, "Ctrl+End with wrap (whole line)", 1, Qt::Key_End, Qt::ControlModifier);
  keys(e, "Up with wrap at the end", 50, Qt::Key_Up);
  std::printf("  idle CPU over 3 s %8.1f %%\n", 100 * idleCpu(3000));
  std::fflush(stdout);
}

void typingInALargeDocument(int mb) {
  Editor e;
  e.doc.SetText(makeDocument(static_cast<std::size_t>(mb) * kMiB));
  e.doc.SetSelStart(e.doc.GetTextLen() / 2);
  e.view.viewport()->repaint();
  std::printf("typing in the middle of %d MB\n", mb);
  const int n = 200;
  QElapsedTimer timer;
  timer.start();
  // The first edit opens the buffer's gap there, moving the text after it once.
  e.doc.UserReplace(e.doc.SelStart(), 0, "x", TextBuffer::EditKind::Typing);
  std::printf("  %-34s %8.3f ms\n", "first buffer edit", msSince(timer));
  timer.restart();
  // This loop starts after the first edit, so its mean leaves out the gap opening.
  for (int i = 0; i < n; ++i)
    e.doc.UserReplace(e.doc.SelStart(), 0, "x", TextBuffer::EditKind::Typing);
  std::printf("  %-34s %8.3f ms mean (%d edits)\n", "buffer edit alone", msSince(timer) / n, n);
  double paint = 0;
  for (int i = 0; i < n; ++i) {
    e.doc.UserReplace(e.doc.SelStart(), 0, "y", TextBuffer::EditKind::Typing);
    // Each edit comes before the timer in e.paint starts, so this mean is the repaint alone.
    paint += e.paint();
  }
  std::printf("  %-34s %8.3f ms mean\n", "paint after an edit", paint / n);
  keys(e, "key to painted caret", n, Qt::Key_X, {}, QStringLiteral("x"));
  std::printf("  idle CPU over 3 s %8.1f %%\n", 100 * idleCpu(3000));
  std::fflush(stdout);
}

// Every mark, the line numbers, the caret's line and the shaded occurrences of a frequent find
// text (表示) on: what the view draws besides the text, at its most.
void showEverything(app::EditorView& view) {
  view.setOptions({true, true, true, true, true, true});
  app::MatchShading shading;
  const FindState find{"\x95\x5c\x8e\xa6", true, false, false};
  shading.reach = static_cast<Pos>(find.text.size());
  // The lambda copies find, so the shading keeps its text after showEverything returns.
  shading.find = [find](std::string_view line, int lineNo, Pos from, Pos to,
                        std::vector<Range>& out) {
    shownOccurrences(find, line, lineNo == 0, from, to, out);
  };
  view.setMatchShading(shading);
}

void everythingShown(int mb) {
  {
    Editor e;
    showEverything(e.view);
    e.doc.SetText(makeDocument(static_cast<std::size_t>(mb) * kMiB));
    e.doc.SetSelStart(e.doc.GetTextLen() / 2);
    // The buffer's gap opens there first, as above: that one move of the text is not the view's.
    e.doc.UserReplace(e.doc.SelStart(), 0, "x", TextBuffer::EditKind::Typing);
    e.view.viewport()->repaint();
    std::printf("every mark, line numbers, caret line and occurrences shaded: %d MB\n", mb);
    keys(e, "key to painted caret", 200, Qt::Key_X, {}, QStringLiteral("x"));
    keys(e, "Down", 50, Qt::Key_Down);
    keys(e, "PageDown", 20, Qt::Key_PageDown);
    keys(e, "Ctrl+End", 1, Qt::Key_End, Qt::ControlModifier);
  }
  std::string line = makeDocument(20 * kMiB);
  std::erase(line, '\r');
  std::erase(line, '\n');
  Editor e;
  showEverything(e.view);
  e.doc.SetText(line);
  e.view.viewport()->repaint();
  std::printf("the same on one line of %zu bytes\n", line.size());
  keys(e, "End (first walk of the line)", 1, Qt::Key_End);
  keys(e, "typing at the end", 50, Qt::Key_X, {}, QStringLiteral("x"));
  keys(e, "Left", 50, Qt::Key_Left);
  e.doc.SetSelStart(static_cast<Pos>(line.size() / 2));
  keys(e, "typing in the middle", 50, Qt::Key_X, {}, QStringLiteral("x"));
  e.doc.SetSelStart(0);
  e.view.setWordWrap(true);
  e.view.viewport()->repaint();
  keys(e, "typing with wrap", 50, Qt::Key_X, {}, QStringLiteral("x"));
  keys(e, "PageDown with wrap", 20, Qt::Key_PageDown);
  keys(e, "Ctrl+End with wrap (whole line)", 1, Qt::Key_End, Qt::ControlModifier);
  keys(e, "Up with wrap at the end", 50, Qt::Key_Up);
  std::fflush(stdout);
}

}  // namespace

int runEditorBench(const std::vector<int>& sizes) {
  // With no sizes given, 10, 50 and 100 MB are opened, and the typing and shading cases then use
  // 100 MB, the largest.
  const std::vector<int> open = sizes.empty() ? std::vector<int>{10, 50, 100} : sizes;
  openDocuments(open);
  longLine();
  // open is never empty here, so dereferencing max_element is defined.
  typingInALargeDocument(*std::max_element(open.begin(), open.end()));
  everythingShown(*std::max_element(open.begin(), open.end()));
  return 0;
}

}  // namespace trelvo2::bench
