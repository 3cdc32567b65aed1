/*
 * Measures two editor operations through the main window's menu actions, timing each from the
 * action up to the repaint it causes and keeping the best of kRuns runs in wall and CPU time.
 * findToTheEnd plants one occurrence near the end of a large document and triggers find-next from
 * the start, both on unchanged text and right after an edit, checking that the selection lands on
 * it. replaceAllBesideLoading writes a document full of occurrences to a file, then times opening
 * it and Replace All, driven by a prompts object that presses the button at once. runSearchBench
 * runs both and gives the exit code.
 */
#include "search_bench.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "app/dialogs/prompts.h"
#include "app/window/main_window.h"
#include "app_bench_common.h"
#include "bench_document.h"
#include "core/text_buffer.h"
#include "view/editor_view.h"

namespace trelvo2::bench {
namespace {

// Each reported figure is the minimum over this many runs.
constexpr int kRuns = 5;

// The replace dialog's Replace All pressed as soon as the dialog shows; message boxes closed.
class ReplacingPrompts : public app::QtPrompts {
 public:
  // What the pressed Replace All receives; set before the form is built.
  app::ReplaceDialogValues values;
  void information(const QString&) override {}
  void showReplaceDialog(const app::ReplaceDialogRequest& request) override {
    // Answers the request at once with the stored values, so no dialog waits for a user.
    request.pressed(app::ReplaceButton::ReplaceAll, values);
  }
};

// CPU time of the whole process, all its threads included, in seconds.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct Timing {
  double wallMs = 0;
  double cpuMs = 0;
};

// One step up to the paint that shows its effect.
template <typename Step>
Timing timed(app::TForm1& form, Step&& step) {
  QElapsedTimer timer;
  const double cpu = cpuSeconds();
  timer.start();
  step();
  // repaint paints synchronously, so the drawing of the step's effect falls inside the measured
  // time.
  form.RichEdit1->viewport()->repaint();
  // Wall nanoseconds divided by 1e6 and the CPU seconds' difference times 1000 both give
  // milliseconds.
  return {static_cast<double>(timer.nsecsElapsed()) / 1e6, (cpuSeconds() - cpu) * 1000};
}

// Minima taken separately, so the wall and CPU figures may come from different runs.
Timing best(Timing a, Timing b) {
  return {std::min(a.wallMs, b.wallMs), std::min(a.cpuMs, b.cpuMs)};
}

void show(app::TForm1& form) {
  form.resize(kWindow);
  form.show();
  // Lets the window show and lay out before any timing starts.
  QApplication::processEvents();
}

void trigger(app::TForm1& form, const char* action) {
  // The window must hold an action with this object name, as the lookup's result is triggered
  // directly.
  form.findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

// F3 from the start of the document to the one occurrence, 100 bytes before its end: again
// and again on the same text, and right after an edit at the start.
void findToTheEnd(int mb) {
  std::string text = makeDocument(static_cast<std::size_t>(mb) * kMiB);
  // Offset counted in the text before the insertion; the planted six bytes then end 106 bytes
  // before the new end.
  const auto expected = static_cast<Pos>(text.size() - 100);
  text.insert(static_cast<std::size_t>(expected), "NeEdLe");
  ReplacingPrompts prompts;
  app::TForm1 form(prompts);
  show(form);
  form.Document().SetText(std::move(text));
  std::printf("F3 through %d MB to an occurrence 100 bytes before the end (best of %d)\n", mb,
              kRuns);
  std::printf("  %-14s %10s %10s %14s %10s\n", "", "wall ms", "CPU ms", "after an edit", "CPU ms");
  // Each "x" inserted at offset 0 shifts the occurrence one byte later.
  Pos target = expected;  // moves on with each edit
  for (const bool matchCase : {false, true}) {
    // Lower case when case is ignored, the exact planted spelling when matched, so both settings
    // find it.
    form.session().find = {matchCase ? "NeEdLe" : "needle", true, false, matchCase};
    // Starting at 1e9 ms lets the first run's timing replace them.
    Timing again{1e9, 1e9};
    Timing edited{1e9, 1e9};
    bool allFound = true;
    for (int run = 0; run < kRuns; ++run) {
      TextBuffer& doc = form.Document();
      // Caret at the start, so each search scans nearly the whole document.
      doc.SetSelection(0, 0);
      again = best(again, timed(form, [&] { trigger(form, "MserchNext"); }));
      allFound = allFound && doc.Selection() == Range{target, 6};
      // The edit before the second timing makes the search run on just-changed text.
      doc.UserReplace(0, 0, "x");
      ++target;
      doc.SetSelection(0, 0);
      edited = best(edited, timed(form, [&] { trigger(form, "MserchNext"); }));
      allFound = allFound && doc.Selection() == Range{target, 6};
    }
    std::printf("  %-14s %10.1f %10.1f %14.1f %10.1f%s\n",
                matchCase ? "case matched" : "case ignored", again.wallMs, again.cpuMs,
                edited.wallMs, edited.cpuMs, allFound ? "" : "  (NOT FOUND)");
  }
  std::fflush(stdout);
}

// The 10 MB document with "Needle" at the end of evenly spread lines, `count` times.
std::string documentWithNeedles(std::size_t mb, std::size_t count) {
  const std::string text = makeDocument(mb * kMiB);
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  const std::size_t step = lines / count;
  std::string out;
  out.reserve(text.size() + count * 6);
  std::size_t line = 0;
  std::size_t added = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    out.append(text, start, end - start);
    // The added cap matters when lines divide unevenly: 1005 lines give step 10 and 101 multiples,
    // but only 100 words.
    if (line++ % step == 0 && added < count) {
      out += "Needle";
      ++added;
    }
    out += "\r\n";
    start = end + 2;
  }
  return out;
}

// Replace All through the replace dialog's button, case ignored as the dialog starts, beside
// opening the document from its file: once with a shorter replacement and once with a longer.
void replaceAllBesideLoading(const QString& folder, int mb, std::size_t count) {
  const std::string path = (folder + QStringLiteral("/needles.txt")).toStdString();
  // Binary mode keeps the CR LF bytes as written.
  std::ofstream(path, std::ios::binary) << documentWithNeedles(static_cast<std::size_t>(mb), count);
  std::printf("Replace All of %zu occurrences in %d MB beside opening it (best of %d)\n", count, mb,
              kRuns);
  std::printf("  %-22s %10s %10s %10s %10s %8s\n", "", "open ms", "CPU ms", "replace ms", "CPU ms",
              "ratio");
  // Shorter and longer than the six-byte "needle".
  for (const char* replacement : {"pin", "darning-needle"}) {
    Timing load{1e9, 1e9};
    Timing replace{1e9, 1e9};
    bool allReplaced = true;
    for (int run = 0; run < kRuns; ++run) {
      ReplacingPrompts prompts;
      prompts.values = {"needle", replacement, false, false};
      // A fresh form each run, so every run opens and replaces the unchanged file.
      app::TForm1 form(prompts);
      show(form);
      load = best(load, timed(form, [&] { form.openCommandLine({QString::fromStdString(path)}); }));
      replace = best(replace, timed(form, [&] { trigger(form, "Mreplace1"); }));
      const std::string_view replaced = form.Document().Text();
      // The text must still exceed the generated size, hold no "Needle" and contain the
      // replacement.
      allReplaced = allReplaced && replaced.size() > static_cast<std::size_t>(mb) * kMiB &&
                    replaced.find("Needle") == std::string::npos &&
                    replaced.find(replacement) != std::string::npos;
    }
    // Ratio of replace to open wall time: 300 ms against 150 ms prints 2.00.
    std::printf("  %-22s %10.0f %10.0f %10.0f %10.0f %8.2f%s\n",
                (std::string("-> ") + replacement).c_str(), load.wallMs, load.cpuMs, replace.wallMs,
                replace.cpuMs, replace.wallMs / load.wallMs,
                allReplaced ? "" : "  (NOT ALL REPLACED)");
  }
  std::fflush(stdout);
}

}  // namespace

int runSearchBench() {
  findToTheEnd(100);
  QTemporaryDir folder;
  // Without a temporary folder the replace part cannot run; exit code 1.
  if (!folder.isValid()) return 1;
  replaceAllBesideLoading(folder.path(), 10, 100000);
  return 0;
}

}  // namespace trelvo2::bench
