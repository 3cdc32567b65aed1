// The glyph of each character the editor shows, found once per font: painting then places
// glyphs at their cells without shaping text again, whatever font a character falls back to.
#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <vector>

namespace trelvo2::app {

class GlyphCache {
 public:
  struct Glyph {
    int font = -1;  // index into the fonts, -1: nothing to draw
    quint32 index = 0;
  };

  void setFont(const QFont& font);
  const Glyph& glyph(char16_t ch);
  const QRawFont& rawFont(int font) const { return fonts_[static_cast<std::size_t>(font)]; }

 private:
  QFont font_;
  std::vector<QRawFont> fonts_;
  QHash<char16_t, Glyph> glyphs_;
};

}  // namespace trelvo2::app
