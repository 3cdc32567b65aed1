// What the printing arithmetic knows of a printer and of the user's margins.
#pragma once

namespace trelvo2::print {

// Device pixels (dots) of the current printer.
struct PrinterValues {
  int dpiX = 0;   // pixels per inch, horizontal
  int dpiY = 0;   // and vertical
  int offX = 0;   // from the paper's left edge to the printable area
  int offY = 0;   // from the paper's top edge to the printable area
  int physW = 0;  // the whole paper
  int physH = 0;
  int pageW = 0;  // the printable area
  int pageH = 0;
  int paperCode = 0;  // the Windows paper-size number, 0 when unknown
};

// Millimetres from each paper edge.
struct Margins {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// Printer pixels relative to the printable area's top-left corner; twips use the same shape.
struct PageRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return right - left <= 0 || bottom - top <= 0; }
  friend bool operator==(const PageRect&, const PageRect&) = default;
};

}  // namespace trelvo2::print
