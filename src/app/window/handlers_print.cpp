// Printing: the printer set-up, the print-settings dialog and printing the document within the
// margins of the settings file.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include "app/dialogs/prompts.h"
#include "app/printing/print_document.h"
#include "app/printing/printer_values_qt.h"
#include "app/window/main_window.h"
#include "core/ini_file.h"
#include "core/int_text.h"
#include "print/margins.h"

namespace trelvo2::app {
namespace {

// Hundreds of pages take seconds.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

QPrinter& TForm1::printer() {
  if (!printer_) printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TForm1::MprintClick() {
  if (!prompts_.printerSetup(printer(), QString())) return;
  SetPrintMargins();
  Print(QFileInfo(currentFileName()).fileName());
}

void TForm1::MprintsetClick() {
  PrintSettingsRequest request;
  request.settingsFile = SettingsFile;
  request.printerValues = [this] { return readPrinterValues(printer()); };
  request.setPageRect = [this](const print::PageRect& rect) { PageRect = rect; };
  request.reportError = [this](const QString& message) { reportError(message); };
  request.screenDpi = logicalDpiY();
  if (prompts_.printSettings(request)) SetPrintMargins();
}

// The same dialog as for printing, but its accept button only keeps the choices.
void TForm1::Mprinter1Click() {
  prompts_.printerSetup(printer(), QStringLiteral("OK"));
}

// Read anew each time: the file is the only place the margins live.
void TForm1::SetPrintMargins() {
  const IniFile ini = IniFile::load(QFile::encodeName(SettingsFile).toStdString());
  const auto margin = [&ini](const char* key) {
    return strToIntDef(ini.readString("Print", key, "0"), 0);
  };
  print::Margins margins;
  margins.top = margin("Yohaku_T");
  margins.left = margin("Yohaku_L");
  margins.bottom = margin("Yohaku_B");
  margins.right = margin("Yohaku_R");
  PageRect = print::pageRectFromMargins(readPrinterValues(printer()), margins);
}

void TForm1::Print(const QString& title) {
  PrintJob job;
  job.title = title;
  job.text = doc_.Text();
  job.font = FontDialog1;
  job.tabWidth = session_.TabWidth;
  job.screenDpi = logicalDpiX();
  job.pageRect = PageRect;
  const WaitCursor wait;
  printDocument(printer(), job);
}

}  // namespace trelvo2::app
