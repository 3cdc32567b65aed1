#include "app/printing/print_document.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <vector>

#include "app/platform/tab_stops.h"
#include "app/printing/pdf_text_layer.h"
#include "app/printing/printer_values_qt.h"
#include "core/cp932.h"
#include "core/error.h"
#include "print/margins.h"
#include "print/page_layout.h"

namespace trelvo2::app {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kPointsPerInch = 72.0;

double toPixels(int twips, int dpi) {
  return twips * double(dpi) / kTwipsPerInch;
}

// A font given in pixels would mean printer dots; the size it has on the screen is wanted.
QFont printerFont(QFont font, int screenDpi) {
  if (font.pointSizeF() <= 0 && font.pixelSize() > 0 && screenDpi > 0)
    font.setPointSizeF(font.pixelSize() * kPointsPerInch / screenDpi);
  return font;
}

// The editor's stops, measured on the screen in twips, placed in printer dots.
std::vector<double> tabStopsOnPrinter(const PrintJob& job, int dpi) {
  const int run = QFontMetrics(job.font).horizontalAdvance(QString(kMeasureRun, u'M'));
  const auto twips = tabStopTwips(job.tabWidth, advancePoints(averageAdvance(run), job.screenDpi));
  std::vector<double> stops;
  for (const std::int32_t t : twips) stops.push_back(t * double(dpi) / kTwipsPerInch);
  return stops;
}

// Advances of the printer font, measured once per character.
class AdvanceCache {
 public:
  explicit AdvanceCache(const QFontMetricsF& metrics) : metrics_(metrics), known_(0x10000, -1) {}
  double operator()(char16_t c) {
    double& a = known_[c];
    if (a < 0) a = metrics_.horizontalAdvance(QChar(c));
    return a;
  }

 private:
  QFontMetricsF metrics_;
  std::vector<double> known_;
};

// Runs between TABs are drawn whole, each where the layout put it.
void drawLine(QPainter& painter, std::u16string_view text, const print::PrintedLine& line,
              const print::TextMetrics& metrics, QPointF origin) {
  double x = 0;
  double runX = 0;
  std::size_t runStart = line.start;
  const auto flush = [&](std::size_t runEnd) {
    if (runEnd == runStart) return;
    const std::u16string_view run = text.substr(runStart, runEnd - runStart);
    painter.drawText(origin + QPointF(runX, 0),
                     QString::fromUtf16(run.data(), static_cast<qsizetype>(run.size())));
  };
  const std::size_t end = line.start + line.length;
  for (std::size_t i = line.start; i < end; ++i) {
    if (text[i] != u'\t') {
      x += metrics.advance(text[i]);
      continue;
    }
    flush(i);
    x = print::nextTabStop(x, metrics);
    runStart = i + 1;
    runX = x;
  }
  flush(end);
}

QString failure(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return QStringLiteral("ファイル \"%1\" を作成できません。").arg(printer.outputFileName());
  return QStringLiteral("プリンタ \"%1\" に印刷できません").arg(printer.printerName());
}

}  // namespace

int printDocument(QPrinter& printer, const PrintJob& job) {
  printer.setDocName(job.title);
  const print::PrinterValues v = readPrinterValues(printer);
  const print::PageRect twips = print::targetTwips(v, job.pageRect);
  const QRectF target(QPointF(toPixels(twips.left, v.dpiX), toPixels(twips.top, v.dpiY)),
                      QPointF(toPixels(twips.right, v.dpiX), toPixels(twips.bottom, v.dpiY)));

  const QFont font = printerFont(job.font, job.screenDpi);
  const QFontMetricsF fontMetrics(font, &printer);
  print::TextMetrics metrics;
  metrics.advance = AdvanceCache(fontMetrics);
  metrics.tabStops = tabStopsOnPrinter(job, v.dpiX);
  metrics.tabDistance = v.dpiX / 2.0;  // past the last stop, one every half inch
  metrics.lineHeight = fontMetrics.lineSpacing();

  const std::u16string text = cp932::toView(job.text);
  const std::vector<print::PrintedPage> pages =
      print::layoutPages(text, metrics, target.width(), target.height());

  QPainter painter;
  if (!painter.begin(&printer)) throw Error(failure(printer).toStdString());
  painter.setFont(font);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) printer.newPage();
    double baseline = target.top() + fontMetrics.ascent();
    for (const print::PrintedLine& line : pages[p]) {
      drawLine(painter, text, line, metrics, QPointF(target.left(), baseline));
      baseline += metrics.lineHeight;
    }
  }
  painter.end();
  // A PDF's text layer gets the document's own characters where Qt put radicals; should the
  // file not take the change, it stays as Qt wrote it, readable as it looks.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    restoreCharacters(printer.outputFileName(), radicalsOfText(font, text));
  }
  return static_cast<int>(pages.size());
}

}  // namespace trelvo2::app
