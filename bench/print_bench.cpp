// trelvo2-print-bench [SIZE_MB]
//
// Prints a Shift_JIS document (1 MB unless a size is given) to a PDF file in the editor's
// default font, within 20 mm margins, and reports the pages and the pages per second. Run it
// on the offscreen platform.
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/platform/fonts.h"
#include "app/printing/print_document.h"
#include "app/printing/printer_values_qt.h"
#include "print/margins.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Lines of kanji, kana, ASCII words and TABs, the same bytes on every run.
std::string makeDocument(std::size_t bytes) {
  const char* const words[] = {"\x93\xfa\x96\x7b\x8c\xea",
                               "\x95\x5c\x8e\xa6",
                               "\xb1\xb2\xb3",
                               "Shift_JIS ",
                               "\t",
                               "abc ",
                               "\x81\x42"};
  std::string text;
  std::uint32_t state = 12345;
  while (text.size() < bytes) {
    state = state * 1103515245u + 12345u;
    const std::uint32_t length = (state >> 16) % 30;
    for (std::uint32_t i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      text += words[(state >> 16) % std::size(words)];
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const double megabytes = argc > 1 ? std::atof(argv[1]) : 1.0;
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("bench.pdf")));

  trelvo2::app::PrintJob job;
  job.title = QStringLiteral("bench");
  job.text = makeDocument(static_cast<std::size_t>(megabytes * kMiB));
  job.font = trelvo2::app::substitutedFont(trelvo2::app::kGothic, 16);
  job.tabWidth = 8;
  job.pageRect = trelvo2::print::pageRectFromMargins(trelvo2::app::readPrinterValues(printer),
                                                     {20, 20, 20, 20});

  QElapsedTimer timer;
  timer.start();
  const int pages = trelvo2::app::printDocument(printer, job);
  const double seconds = timer.nsecsElapsed() / 1e9;
  std::printf("%.1f MB: %d pages printed to PDF in %.2f s, %.0f pages/s\n",
              job.text.size() / double(kMiB), pages, seconds, pages / seconds);
  return 0;
}
