// trelvo2-app-bench [SIZE_MB...]
//
// Shows Shift_JIS documents (10 and 50 MB unless sizes are given) in the editor window, beside a
// bare QPlainTextEdit::setPlainText of the same text decoded, then runs every document command
// on the shown document, its questions answered at once, each timed against showing the text.
// Run it on the offscreen platform.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <cstdio>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/prompts.h"
#include "commands/command_table.h"
#include "core/cp932.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;
const QSize kWindow(1024, 700);

// Japanese prose with blanks, TABs and empty lines, the same bytes on every run.
std::string makeDocument(std::size_t bytes) {
  const std::vector<std::string> words = {"\x93\xfa\x96\x7b\x8c\xea",          // 日本語
                                          "\x83\x65\x83\x4c\x83\x58\x83\x67",  // テキスト
                                          "\x95\x5c\x8e\xa6",                  // 表示
                                          "\xb1\xb2\xb3",                      // ｱｲｳ
                                          "Shift_JIS",
                                          " ",
                                          "\x81\x40",
                                          "\t",
                                          "abc",
                                          "0123456789",
                                          "\x81\x42"};
  std::string text;
  text.reserve(bytes + 256);
  std::uint32_t state = 12345;
  while (text.size() < bytes) {
    state = state * 1103515245u + 12345u;
    const std::uint32_t length = (state >> 16) % 24;
    for (std::uint32_t i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      text += words[(state >> 16) % words.size()];
    }
    text += "\r\n";
  }
  return text;
}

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

double msSince(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::stoi(argv[i]));
  if (sizes.empty()) sizes = {10, 50};

  std::printf("%-6s %14s %14s %6s %14s %6s\n", "size", "bare (ms)", "shown (ms)", "ratio",
              "Mtrim1 (ms)", "ratio");
  for (int mb : sizes) {
    const std::string bytes = makeDocument(static_cast<std::size_t>(mb) * kMiB);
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
