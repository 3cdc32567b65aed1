/*
 * Measures undoing and redoing a whole-document command on a large file, each against opening that
 * file. A generated document is written into a temporary folder and opened in the main window,
 * whose settings file sits in the same folder. The Mtrim1 action is triggered, then undone and
 * redone through the form's command undo, with resident memory read before and after the command.
 */
#include "command_undo_bench.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/dialogs/prompts.h"
#include "app/window/command_undo.h"
#include "app/window/main_window.h"
#include "app_bench_common.h"
#include "bench_document.h"
#include "view/editor_view.h"

namespace trelvo2::bench {
namespace {

// A step of the window up to the paint that shows its result.
template <typename Step>
double timed(app::TForm1& form, Step&& step) {
  QElapsedTimer timer;
  timer.start();
  step();
  // The viewport repaint inside the timer counts the paint that shows the step's result.
  form.RichEdit1->viewport()->repaint();
  return msSince(timer);
}

}  // namespace

int runCommandUndoBench(int sizeMb) {
  const int mb = sizeMb > 0 ? sizeMb : 100;
  // QTemporaryDir removes the folder, with the document and settings file, when it goes out of
  // scope.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("doc.txt"));
  {
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << makeDocument(static_cast<std::size_t>(mb) * kMiB);
  }
  app::QtPrompts prompts;
  app::TForm1 form(prompts, dir.filePath(QStringLiteral("trelvo2.ini")));
  form.resize(kWindow);
  form.show();
  QApplication::processEvents();

  std::printf("command undo on %d MB (delete-empty-lines), each up to its paint\n", mb);
  const double openMs = timed(form, [&] { form.openCommandLine({path}); });
  const double rssOpen = residentMb();
  auto* command = form.findChild<QAction*>(QStringLiteral("Mtrim1"));
  const double commandMs = timed(form, [&] { command->trigger(); });
  const double rssAfter = residentMb();
  const auto& history = form.commandUndo().history();
  // Without an undo entry the undo and redo timings would measure nothing, so the run stops with
  // exit code 1.
  if (!form.commandUndo().canUndo()) {
    std::fprintf(stderr, "the command cannot be taken back\n");
    return 1;
  }
  // keptBytes is read before the undo, while the history still holds the command's entry; for
  // example 104857600 bytes print as 100.0 MB.
  const double keptMb = static_cast<double>(history.keptBytes()) / kMiB;
  const double undoMs = timed(form, [&] { form.commandUndo().undo(); });
  const double redoMs = timed(form, [&] { form.commandUndo().redo(); });
  std::printf("  %-36s %9.0f ms\n", "open the file", openMs);
  std::printf("  %-36s %9.0f ms\n", "the command (document kept first)", commandMs);
  std::printf("  %-36s %9.0f ms %6.2f x open\n", "コマンドを元に戻す", undoMs, undoMs / openMs);
  std::printf("  %-36s %9.0f ms %6.2f x open\n", "コマンドをやり直す", redoMs, redoMs / openMs);
  std::printf("  %-36s %9.1f MB kept text, %+.0f MB resident after the command\n", "memory", keptMb,
              rssAfter - rssOpen);
  std::fflush(stdout);
  // Only the undo time is checked against the open time; redo is printed but not compared.
  if (undoMs > openMs)
    std::printf("  target missed: taking the command back took longer than opening\n");
  return 0;
}

}  // namespace trelvo2::bench
