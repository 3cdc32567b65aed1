// trelvo2-app-bench [SIZE_MB...]
// trelvo2-app-bench --editor [SIZE_MB...]
// trelvo2-app-bench --search
// trelvo2-app-bench --hex-dump [SIZE_MB]
// trelvo2-app-bench --clipboard [SIZE_MB]
// trelvo2-app-bench --command-undo [SIZE_MB]
//
// Shows Shift_JIS documents (10 and 50 MB unless sizes are given) in the editor window, beside a
// bare QPlainTextEdit::setPlainText of the same text decoded, then runs every document command
// on the shown document, its questions answered at once, each timed against showing the text.
// With --editor it times the editor itself instead (see editor_bench.h), with --search Find and
// Replace All (see search_bench.h), with --hex-dump the hex dump of a 10 MB file (see
// hex_dump_bench.h), with --clipboard select all, copy and paste (see clipboard_bench.h), with
// --command-undo command undo on a 100 MB document (see command_undo_bench.h). Run it on the
// offscreen platform.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <cstdio>
#include <string>
#include <vector>

#include "app/dialogs/prompts.h"
#include "app/window/main_window.h"
#include "app_bench_common.h"
#include "bench_document.h"
#include "clipboard_bench.h"
#include "command_undo_bench.h"
#include "commands/frame/command_table.h"
#include "core/cp932.h"
#include "editor_bench.h"
#include "hex_dump_bench.h"
#include "search_bench.h"

namespace {

using trelvo2::bench::kMiB;
using trelvo2::bench::kWindow;
using trelvo2::bench::msSince;

// Answers every question of a command at once, as a user who knows what to type.
class AnsweringPrompts : public trelvo2::app::QtPrompts {
 public:
  std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
    return QStringLiteral("5");  // a phrase that occurs, and a number where one is asked
  }
  bool warningYesNo(const QString&) override { return true; }
  void information(const QString&) override {}
  void message(const QString&) override {}
  std::optional<QStringList> fields(const trelvo2::app::FieldsRequest& request) override {
    return request.initial;
  }
  std::optional<QStringList> columnDialog(
      const trelvo2::app::ColumnDialogRequest& request) override {
    QStringList texts;  // one text per shown field
    if (request.firstField) texts << QStringLiteral("3");
    if (request.secondRow) texts << QStringLiteral("4");
    return texts;
  }
  void errorReport(const QString& text) override {
    std::fprintf(stderr, "error: %s\n", qPrintable(text));
  }
  std::optional<QList<QByteArray>> listDialog(const trelvo2::app::ListDialogRequest&) override {
    return QList<QByteArray>{"abc", "\x95\x5c\x8e\xa6"};  // abc, 表示
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc > 1 && std::string(argv[1]) == "--search") return trelvo2::bench::runSearchBench();
  if (argc > 1 && std::string(argv[1]) == "--command-undo") {
    return trelvo2::bench::runCommandUndoBench(argc > 2 ? std::stoi(argv[2]) : 0);
  }
  if (argc > 1 && std::string(argv[1]) == "--hex-dump") {
    return trelvo2::bench::runHexDumpBench(argc > 2 ? std::stoi(argv[2]) : 0);
  }
  if (argc > 1 && std::string(argv[1]) == "--clipboard") {
    return trelvo2::bench::runClipboardBench(argc > 2 ? std::stoi(argv[2]) : 0);
  }
  const bool editor = argc > 1 && std::string(argv[1]) == "--editor";
  std::vector<int> sizes;
  for (int i = editor ? 2 : 1; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
  if (editor) return trelvo2::bench::runEditorBench(sizes);
  if (sizes.empty()) sizes = {10, 50};

  std::printf("%-6s %14s %14s %6s %14s %6s\n", "size", "bare (ms)", "shown (ms)", "ratio",
              "Mtrim1 (ms)", "ratio");
  for (int mb : sizes) {
    const std::string bytes = trelvo2::bench::makeDocument(static_cast<std::size_t>(mb) * kMiB);
    const std::u16string units = trelvo2::cp932::toView(bytes);
    const QString decoded(reinterpret_cast<const QChar*>(units.data()),
                          static_cast<qsizetype>(units.size()));

    QPlainTextEdit bare;
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.resize(kWindow);
    bare.show();
    QElapsedTimer timer;
    timer.start();
    bare.setPlainText(decoded);
    const double bareMs = msSince(timer);
    bare.hide();

    AnsweringPrompts prompts;
    trelvo2::app::TForm1 form(prompts);
    form.resize(kWindow);
    form.show();
    timer.restart();
    form.Document().SetText(bytes);
    const double shownMs = msSince(timer);

    QAction* command = form.findChild<QAction*>(QStringLiteral("Mtrim1"));
    timer.restart();
    command->trigger();
    const double commandMs = msSince(timer);

    std::printf("%3d MB %14.0f %14.0f %6.2f %14.0f %6.2f\n", mb, bareMs, shownMs, shownMs / bareMs,
                commandMs, commandMs / bareMs);
    std::fflush(stdout);

    // Each command on the shown document, against showing it (target: at most 1.5 times).
    for (const trelvo2::commands::CommandDecl& row : trelvo2::commands::commandTable()) {
      form.Document().SetText(bytes);
      form.Document().SetSelection(0, 0);
      timer.restart();
      form.runGuarded([&] { form.runCommand(row); });
      const double ms = msSince(timer);
      std::printf("       %-24s %8.0f ms %6.2f x showing\n", std::string(row.name).c_str(), ms,
                  ms / shownMs);
      std::fflush(stdout);
    }
  }
  return 0;
}
