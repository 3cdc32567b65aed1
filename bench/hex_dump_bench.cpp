/*
 * Times the hex dump action on a generated file: how soon its progress window shows, the whole
 * dump, opening the resulting dump text as a file, and how long the command takes to end after
 * Cancel is clicked. ProgressWatch filters the events of the whole application, notes the first
 * Show of a progress window against a shared timer and, when asked, clicks its cancel button later
 * from a single-shot timer. All files go into a per-process folder under the temporary directory,
 * which is removed before the results are printed.
 */
#include "hex_dump_bench.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/dialogs/progress_window.h"
#include "app/dialogs/prompts.h"
#include "app/window/main_window.h"
#include "app_bench_common.h"
#include "bench_document.h"
#include "core/cp932.h"

namespace trelvo2::bench {
namespace {

// Notes when the progress window first shows, and presses its Cancel a given time later.
class ProgressWatch : public QObject {
 public:
  explicit ProgressWatch(const QElapsedTimer& since) : since_(since) {
    // Installed on qApp, it sees the events of every object, including a progress window created
    // during the command.
    qApp->installEventFilter(this);
  }
  ~ProgressWatch() override { qApp->removeEventFilter(this); }
  void cancelAfter(int ms) { cancelAfterMs_ = ms; }
  std::optional<double> shownMs;
  std::optional<double> cancelledMs;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<app::TForm24*>(watched);
    // !shownMs keeps only the first Show; later shows neither move the time nor schedule another
    // Cancel.
    if (window && event->type() == QEvent::Show && !shownMs) {
      shownMs = msSince(since_);
      if (cancelAfterMs_) {
        // The window is the timer's context, so the click is dropped if the window is destroyed
        // first, leaving cancelledMs empty.
        QTimer::singleShot(*cancelAfterMs_, window, [this, window] {
          cancelledMs = msSince(since_);
          window->BitBtn1->click();
        });
      }
    }
    // Returning false lets every event go on to its object.
    return false;
  }

 private:
  const QElapsedTimer& since_;
  std::optional<int> cancelAfterMs_;
};

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int runHexDumpBench(int size_mb) {
  if (size_mb <= 0) size_mb = 10;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("trelvo2-hex-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "file.txt";
  const std::filesystem::path dumpFile = folder / "dump.txt";
  writeFile(file, makeDocument(static_cast<std::size_t>(size_mb) * kMiB));

  app::QtPrompts prompts;
  app::TForm1 form(prompts);
  form.resize(kWindow);
  form.show();
  form.openCommandLine({QString::fromStdString(file.string())});
  QAction* dump = form.findChild<QAction*>(QStringLiteral("Mdump1a"));

  // The whole dump.
  QElapsedTimer timer;
  double wholeMs = 0;
  double firstShowMs = 0;
  {
    // The watch is scoped to this dump, so its filter is removed once trigger returns.
    ProgressWatch watch(timer);
    timer.start();
    dump->trigger();
    wholeMs = msSince(timer);
    // -1 is printed when no progress window showed.
    firstShowMs = watch.shownMs.value_or(-1);
  }
  // The dump text is saved so it can be opened as an ordinary file next.
  writeFile(dumpFile, form.Document().Text());
  const std::size_t dumpBytes = form.Document().Text().size();

  // The same text opened as a file.
  timer.restart();
  form.openCommandLine({QString::fromStdString(dumpFile.string())});
  const double openMs = msSince(timer);

  // Cancel in the middle of the dump: from the click to the end of the command.
  form.openCommandLine({QString::fromStdString(file.string())});
  double cancelMs = -1;
  {
    ProgressWatch watch(timer);
    // Cancel is scheduled a quarter of the whole dump time after the window shows: a 2000 ms dump
    // is clicked 500 ms after.
    watch.cancelAfter(static_cast<int>(wholeMs / 4));
    timer.restart();
    dump->trigger();
    // Time from the click to trigger's return; it stays -1 when the click never happened.
    if (watch.cancelledMs) cancelMs = msSince(timer) - *watch.cancelledMs;
  }
  const std::size_t stoppedBytes = form.Document().Text().size();
  // A document ending in this message plus CR LF is taken as the sign that the dump stopped early.
  const bool stopped = form.Document().Text().ends_with(cp932::fromUtf8("中断しました！") + "\r\n");
  std::filesystem::remove_all(folder);

  std::printf("hex dump of %d MB in the editor\n", size_mb);
  std::printf("  progress window shown after %8.1f ms   (target: at once)\n", firstShowMs);
  std::printf("  whole dump                 %8.0f ms\n", wholeMs);
  std::printf("  open of the dump text      %8.0f ms   dump / open %.2f (target: at most 3)\n",
              openMs, wholeMs / openMs);
  std::printf("  Cancel to the end          %8.1f ms   (target: at most 200)", cancelMs);
  if (stopped) {
    std::printf("   stopped at %zu of %zu bytes\n", stoppedBytes, dumpBytes);
  } else {
    std::printf("   the dump was not stopped\n");
  }
  return 0;
}

}  // namespace trelvo2::bench
