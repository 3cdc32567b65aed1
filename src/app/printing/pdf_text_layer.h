// The text layer of a printed PDF. Qt writes a font's map from glyphs back to characters taking
// the lowest code point that shows a glyph, so a kanji whose glyph the font shares with a radical
// (行 with U+2F8F, 長 with U+2ED1) is searched and copied as the radical. A Shift_JIS document
// holds no radical: each one in the map is given back the document's character of that glyph.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QString>
#include <string_view>

namespace trelvo2::app {

// Radical → the character of text (view units) that font draws with the same glyph.
QHash<char16_t, char16_t> radicalsOfText(const QFont& font, std::u16string_view text);

// pdf with every four-digit character code of its ToUnicode maps that `characters` names
// replaced; codes keep their length, so no offset in the file moves.
QByteArray withCharacters(QByteArray pdf, const QHash<char16_t, char16_t>& characters);

// The same on a PDF file, rewritten in place when anything changed; false when it could not be
// read or written (it is then as Qt wrote it).
bool restoreCharacters(const QString& path, const QHash<char16_t, char16_t>& characters);

}  // namespace trelvo2::app
