#include "app/platform/system_colours.h"

namespace trelvo2::app {

QPalette::ColorRole systemColourRole(int index) {
  switch (index) {
    case 5:  // window
      return QPalette::Base;
    case 8:  // window text
      return QPalette::Text;
    case 7:   // menu text
    case 9:   // caption text
    case 19:  // inactive caption text
      return QPalette::WindowText;
    case 13:  // highlight
    case 29:  // menu highlight
    case 2:   // active caption
    case 27:  // gradient active caption
      return QPalette::Highlight;
    case 14:  // highlight text
      return QPalette::HighlightedText;
    case 18:  // button text
      return QPalette::ButtonText;
    case 15:  // button face
      return QPalette::Button;
    case 16:  // button shadow
      return QPalette::Mid;
    case 17:  // grey text
      return QPalette::PlaceholderText;
    case 20:  // button highlight
      return QPalette::Light;
    case 21:  // 3D dark shadow
      return QPalette::Shadow;
    case 22:  // 3D light
      return QPalette::Midlight;
    case 23:  // tooltip text
      return QPalette::ToolTipText;
    case 24:  // tooltip background
      return QPalette::ToolTipBase;
    case 26:  // hot-tracked item
      return QPalette::Link;
    case 6:   // window frame
    case 10:  // active border
    case 11:  // inactive border
      return QPalette::Dark;
    default:  // scroll bar, desktop, menu, inactive caption, work space, menu bar
      return QPalette::Window;
  }
}

QColor colourOf(ColourValue value, const QPalette& palette, const QColor& fallback) {
  if (isSystemColour(value)) return palette.color(systemColourRole(value & 0xFF));
  if ((value & ~0xFFFFFF) != 0) return fallback;
  return QColor(colourRed(value), colourGreen(value), colourBlue(value));
}

}  // namespace trelvo2::app
