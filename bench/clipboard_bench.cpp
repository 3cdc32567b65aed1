/*
 * Times select all, copy and paste of a generated Shift_JIS document in the main window, each
 * chosen through its menu action and measured up to the repaint that shows it. Resident memory is
 * read around the copy, then the system clipboard is asked for UTF-8 text as another program would
 * ask. Last, a text of the same size is put on the clipboard and pasted over a full selection, so
 * the paste depends on both steps before it.
 */
#include "clipboard_bench.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <cstdio>
#include <string>

#include "app/dialogs/prompts.h"
#include "app/window/main_window.h"
#include "app_bench_common.h"
#include "bench_document.h"
#include "core/cp932.h"
#include "view/editor_view.h"
#include "view/qt_clipboard.h"

namespace trelvo2::bench {
namespace {

// A menu item chosen, and the paint that shows its effect.
double choose(app::TForm1& form, const char* item) {
  QElapsedTimer timer;
  timer.start();
  // The action is looked up by object name and triggered; processEvents then runs queued work
  // before the forced repaint, so the time covers both.
  form.findChild<QAction*>(QString::fromLatin1(item))->trigger();
  QApplication::processEvents();
  form.RichEdit1->viewport()->repaint();
  return msSince(timer);
}

}  // namespace

int runClipboardBench(int sizeMb) {
  const int mb = sizeMb > 0 ? sizeMb : 100;
  app::QtPrompts prompts;
  app::TForm1 form(prompts);
  form.resize(kWindow);
  form.show();
  form.Document().SetText(makeDocument(static_cast<std::size_t>(mb) * kMiB));
  form.Document().SetModified(false);
  QApplication::processEvents();
  std::printf("clipboard, %d MB document\n", mb);

  const double before = residentMb();
  const double selectAll = choose(form, "Mselectall");
  const double copy = choose(form, "Mcopy1");
  const double afterCopy = residentMb();
  std::printf("  %-34s %8.1f ms\n", "select all", selectAll);
  std::printf("  %-34s %8.1f ms\n", "copy", copy);
  std::printf("  %-34s %8.1f MB (document %d MB)\n", "memory added by the copy", afterCopy - before,
              mb);

  // Another program asks for the text: made now, in UTF-8 as X11 hands it over.
  QElapsedTimer timer;
  timer.start();
  // The size is counted in UTF-8 bytes, so it differs from the Shift_JIS size of the document.
  const qsizetype asked = QGuiApplication::clipboard()
                              ->mimeData()
                              ->data(QStringLiteral("text/plain;charset=utf-8"))
                              .size();
  std::printf("  %-34s %8.1f ms (%lld bytes of UTF-8)\n", "text given to another program",
              msSince(timer), static_cast<long long>(asked));

  // A text of the same size from another program, pasted over the whole document.
  {
    // Decoding the current document gives the pasted text the same characters and length as the
    // text it replaces.
    const std::u16string units = cp932::decode(form.Document().Text());
    auto* data = new QMimeData;
    data->setText(QString(reinterpret_cast<const QChar*>(units.data()),
                          static_cast<qsizetype>(units.size())));
    QGuiApplication::clipboard()->setMimeData(data);
  }
  timer.restart();
  // The clipboard read is timed on its own, apart from the paste that follows.
  const std::size_t taken = app::QtClipboard().text().size();
  std::printf("  %-34s %8.1f ms (%zu bytes of Shift_JIS)\n", "text taken from another program",
              msSince(timer), taken);
  // Everything is selected again so the paste replaces the whole document.
  choose(form, "Mselectall");
  const double paste = choose(form, "Mpast");
  std::printf("  %-34s %8.1f ms (%lld bytes pasted)\n", "paste from another program", paste,
              static_cast<long long>(form.Document().GetTextLen()));
  std::fflush(stdout);
  form.Document().SetModified(false);
  return 0;
}

}  // namespace trelvo2::bench
