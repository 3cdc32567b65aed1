// The printing arithmetic's view of a QPrinter.
#pragma once

#include "print/printer_values.h"

class QPrinter;

namespace trelvo2::app {

// Device metrics and the page layout of the printer; throws Error "デフォルト
// プリンタが存在しません" when there is neither a printer nor PDF output.
print::PrinterValues readPrinterValues(QPrinter& printer);

}  // namespace trelvo2::app
