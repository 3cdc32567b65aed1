/*
 * Turns a QPrinter's resolution, logical DPI and page layout into the plain print::PrinterValues
 * that the printing arithmetic uses.
 */
#include "app/printing/printer_values_qt.h"

#include <QPageLayout>
#include <QPrinter>

#include "core/error.h"

namespace trelvo2::app {

print::PrinterValues readPrinterValues(QPrinter& printer) {
  // An invalid printer stops the job here, before any layout is read.
  if (!printer.isValid()) throw Error("デフォルト プリンタが存在しません");
  const QPageLayout layout = printer.pageLayout();
  const int dpi = printer.resolution();
  // Both rectangles are in device pixels at the printer's resolution, so their difference gives
  // the unprintable margins.
  const QRect paper = layout.fullRectPixels(dpi);
  const QRect printable = layout.paintRectPixels(dpi);
  print::PrinterValues v;
  // The DPI stored is the logical one, not the resolution used for the rectangles above.
  v.dpiX = printer.logicalDpiX();
  v.dpiY = printer.logicalDpiY();
  v.offX = printable.left() - paper.left();
  v.offY = printable.top() - paper.top();
  v.physW = paper.width();
  v.physH = paper.height();
  v.pageW = printable.width();
  v.pageH = printable.height();
  // Qt knows the Windows number of every paper that has one; others give 0.
  v.paperCode = layout.pageSize().windowsId();
  return v;
}

}  // namespace trelvo2::app
