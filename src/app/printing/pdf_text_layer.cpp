#include "app/printing/pdf_text_layer.h"

#include <QFile>
#include <QFontDatabase>
#include <QList>
#include <QRawFont>

namespace trelvo2::app {
namespace {

// The CJK Radicals Supplement and the Kangxi Radicals.
constexpr char16_t kFirstRadical = 0x2E80;
constexpr char16_t kLastRadical = 0x2FDF;
// Characters below this draw no glyph a radical shares.
constexpr char16_t kFirstIdeographic = 0x3400;

quint32 glyphOf(const QRawFont& font, char16_t unit) {
  const QList<quint32> glyphs = font.glyphIndexesForString(QString(QChar(unit)));
  return glyphs.isEmpty() ? 0 : glyphs.front();
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One code <...> of a map line: where its digits start, how many there are, its value.
struct Code {
  qsizetype at;
  qsizetype digits;
  int value;
  bool inArray;
};

QList<Code> codesOfLine(const QByteArray& pdf, qsizetype from, qsizetype to) {
  QList<Code> codes;
  bool inArray = false;
  for (qsizetype i = from; i < to; ++i) {
    if (pdf[i] == '[' || pdf[i] == ']') inArray = pdf[i] == '[';
    if (pdf[i] != '<') continue;
    const qsizetype end = pdf.indexOf('>', i);
    if (end < 0 || end > to) break;
    int value = 0;
    for (qsizetype k = i + 1; k < end && value >= 0; ++k) {
      const int digit = hexValue(pdf[k]);
      value = digit < 0 ? -1 : value * 16 + digit;
    }
    codes.push_back({i + 1, end - i - 1, value, inArray});
    i = end;
  }
  return codes;
}

// Replaces the four-digit destination codes of the map lines in pdf[from, to) from
// `characters`: every code of a line past its first `sources` (the glyph codes it maps from).
// A range line with one destination that counts up over several glyphs is left alone: radicals
// never follow one another so.
void replaceDestinations(QByteArray& pdf, qsizetype from, qsizetype to, int sources,
                         const QHash<char16_t, char16_t>& characters) {
  for (qsizetype line = from; line < to;) {
    qsizetype lineEnd = pdf.indexOf('\n', line);
    if (lineEnd < 0 || lineEnd > to) lineEnd = to;
    const QList<Code> codes = codesOfLine(pdf, line, lineEnd);
    const bool countsUp =
        sources == 2 && codes.size() == 3 && !codes[2].inArray && codes[0].value != codes[1].value;
    for (qsizetype k = sources; k < codes.size() && !countsUp; ++k) {
      const Code& code = codes[k];
      const auto found = characters.constFind(static_cast<char16_t>(code.value));
      if (code.digits == 4 && code.value >= 0 && found != characters.constEnd()) {
        pdf.replace(code.at, 4,
                    QByteArray::number(int(*found), 16).toUpper().rightJustified(4, '0'));
      }
    }
    line = lineEnd + 1;
  }
}

// Each section of kind `begin` ... `end` in the maps, with the codes it maps from per line.
void replaceSections(QByteArray& pdf, const QByteArray& begin, const QByteArray& end, int sources,
                     const QHash<char16_t, char16_t>& characters) {
  for (qsizetype at = pdf.indexOf(begin); at >= 0; at = pdf.indexOf(begin, at)) {
    const qsizetype stop = pdf.indexOf(end, at);
    if (stop < 0) return;
    replaceDestinations(pdf, at + begin.size(), stop, sources, characters);
    at = stop;
  }
}

}  // namespace

QHash<char16_t, char16_t> radicalsOfText(const QFont& font, std::u16string_view text) {
  const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Japanese);
  QHash<quint32, char16_t> byGlyph;
  for (const char16_t unit : text) {
    if (unit >= kFirstIdeographic && !byGlyph.contains(glyphOf(raw, unit))) {
      byGlyph.insert(glyphOf(raw, unit), unit);
    }
  }
  byGlyph.remove(0);
  QHash<char16_t, char16_t> radicals;
  if (byGlyph.isEmpty()) return radicals;
  for (char16_t r = kFirstRadical; r <= kLastRadical; ++r) {
    const auto found = byGlyph.constFind(glyphOf(raw, r));
    if (found != byGlyph.constEnd()) radicals.insert(r, *found);
  }
  return radicals;
}

QByteArray withCharacters(QByteArray pdf, const QHash<char16_t, char16_t>& characters) {
  if (characters.isEmpty()) return pdf;
  // A range maps from its first and last code; a single character from one.
  replaceSections(pdf, "beginbfrange", "endbfrange", 2, characters);
  replaceSections(pdf, "beginbfchar", "endbfchar", 1, characters);
  return pdf;
}

bool restoreCharacters(const QString& path, const QHash<char16_t, char16_t>& characters) {
  if (characters.isEmpty()) return true;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
  const QByteArray written = file.readAll();
  const QByteArray restored = withCharacters(written, characters);
  if (restored == written) return true;
  return file.seek(0) && file.write(restored) == restored.size() && file.flush();
}

}  // namespace trelvo2::app
