// Printing the document: the editor's text laid out page by page in the editor's font and tab
// stops, inside the page rectangle.
#pragma once

#include <QFont>
#include <QString>
#include <string>

#include "print/printer_values.h"

class QPrinter;

namespace trelvo2::app {

struct PrintJob {
  QString title;       // the job's name
  std::string text;    // the document's bytes
  QFont font;          // the editor's font
  int tabWidth = 0;    // characters between the editor's tab stops
  int screenDpi = 96;  // where the editor measures its tab stops
  print::PageRect pageRect;
};

// The number of pages printed. Throws Error when the job cannot start.
int printDocument(QPrinter& printer, const PrintJob& job);

}  // namespace trelvo2::app
