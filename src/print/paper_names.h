// Names of the Windows paper-size numbers and the paper line of the print-settings dialog.
#pragma once

#include <string>
#include <string_view>

#include "print/printer_values.h"

namespace trelvo2::print {

// UTF-8; empty for a number without a name.
std::string_view paperName(int code);
// The name, a blank, and the paper's width and height in millimetres: "A4 210x297". A
// resolution below 1 is replaced by the other one, and when both are, by screenDpi.
std::string paperDescription(const PrinterValues& printer, int screenDpi);

}  // namespace trelvo2::print
