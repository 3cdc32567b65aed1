#include "view/glyph_cache.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>

namespace trelvo2::app {

void GlyphCache::setFont(const QFont& font) {
  font_ = font;
  fonts_.clear();
  glyphs_.clear();
}

const GlyphCache::Glyph& GlyphCache::glyph(char16_t ch) {
  if (const auto it = glyphs_.constFind(ch); it != glyphs_.constEnd()) return *it;
  // The text layout picks the font that has the character, as it would for a whole text.
  QTextLayout layout(QString(QChar(ch)), font_);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  Glyph g;
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (!runs.isEmpty() && !runs.front().glyphIndexes().isEmpty()) {
    const QRawFont raw = runs.front().rawFont();
    auto at = std::find(fonts_.begin(), fonts_.end(), raw);
    if (at == fonts_.end()) at = fonts_.insert(fonts_.end(), raw);
    g.font = static_cast<int>(at - fonts_.begin());
    g.index = runs.front().glyphIndexes().front();
  }
  return *glyphs_.insert(ch, g);
}

}  // namespace trelvo2::app
