#include "view/accessible_text.h"

#include <QAccessible>
#include <algorithm>
#include <climits>

#include "core/cp932.h"
#include "view/view_mapping.h"

namespace trelvo2::app {
namespace {

QString toQString(const std::u16string& u) {
  return QString(reinterpret_cast<const QChar*>(u.data()), static_cast<qsizetype>(u.size()));
}

int clampInt(Pos v) {
  return static_cast<int>(std::clamp<Pos>(v, 0, INT_MAX));
}

AccessibleText::EventSink sink = nullptr;

bool toolsListen() {
  return sink != nullptr || QAccessible::isActive();
}

void tell(QAccessibleEvent& e) {
  if (sink) {
    sink(&e);
  } else {
    QAccessible::updateAccessibility(&e);
  }
}

}  // namespace

void AccessibleText::setEventSink(EventSink s) {
  sink = s;
}

AccessibleText::AccessibleText(QObject* view, const TextBuffer& doc, CharOffsets::LineText lineText,
                               CharOffsets::LineCount lineCount)
    : view_(view), doc_(doc), lineText_(lineText), offsets_(lineText, std::move(lineCount)) {}

Pos AccessibleText::offsetOf(Pos position) {
  const int line = doc_.LineFromChar(position);
  return offsets_.offsetOf(line, position - doc_.LineIndex(line));
}

Pos AccessibleText::positionOf(Pos offset) {
  const CharOffsets::Place at = offsets_.placeOf(offset);
  return doc_.LineIndex(at.line) + at.column;
}

QString AccessibleText::text(Pos from, Pos to) {
  if (to <= from) return {};
  const CharOffsets::Place a = offsets_.placeOf(from);
  const CharOffsets::Place b = offsets_.placeOf(to);
  std::u16string out;
  for (int line = a.line; line <= b.line; ++line) {
    const std::string_view text = lineText_(line);
    const auto start = static_cast<std::size_t>(line == a.line ? a.column : 0);
    const std::size_t end = line == b.line ? static_cast<std::size_t>(b.column) : text.size();
    out += cp932::toView(text.substr(start, end - start));
    if (line < b.line) out += u'\n';
  }
  return toQString(out);
}

Range AccessibleText::lineAround(Pos offset) {
  const CharOffsets::Place at = offsets_.placeOf(offset);
  const Pos start = offsets_.offsetOf(at.line, 0);
  const std::string_view text = lineText_(at.line);
  const Pos end = offsets_.offsetOf(at.line, static_cast<Pos>(text.size()));
  const bool hasBreak = doc_.LineIndex(at.line + 1) >= 0;
  return Range{start, end - start + (hasBreak ? 1 : 0)};
}

void AccessibleText::textWritten(Pos pos, Pos inserted, Pos removed, int first, int last,
                                 int lineDelta) {
  if (!toolsListen()) {
    offsets_.forget();  // counted again when asked: no edit costs a count while no tool listens
    toldCaret_ = -1;
    return;
  }
  const CharOffsets::Region region = offsets_.edited(first, last, lineDelta);
  const Pos at = offsetOf(pos);
  const QString added = text(at, offsetOf(pos + inserted));
  // The removed text is gone: as Qt's own editors do, it is told as blanks of its length, which
  // the counts of the replaced lines before and after give. Lines not counted before (edited
  // while no tool listened) leave only the bytes to go by.
  const Pos after = offsets_.chars(region);
  const Pos gone = region.charsBefore >= 0 ? region.charsBefore - (after - added.size()) : removed;
  offsets_.count();  // every line counted, so that the next edit finds its lines' count
  const QString blanks(clampInt(gone), QLatin1Char(' '));
  if (gone == 0 && !added.isEmpty()) {
    QAccessibleTextInsertEvent e(view_, clampInt(at), added);
    tell(e);
  } else if (added.isEmpty() && gone > 0) {
    QAccessibleTextRemoveEvent e(view_, clampInt(at), blanks);
    tell(e);
  } else if (gone > 0 || !added.isEmpty()) {
    QAccessibleTextUpdateEvent e(view_, clampInt(at), blanks, added);
    tell(e);
  }
}

void AccessibleText::selectionMoved(Pos anchor, Pos caret) {
  if (!toolsListen()) return;
  offsets_.count();  // from the first event on, every line is counted for the edits to come
  const Pos caretAt = offsetOf(caret);
  const Pos anchorAt = anchor == caret ? caretAt : offsetOf(anchor);
  const Range selection{std::min(anchorAt, caretAt), std::abs(caretAt - anchorAt)};
  if (selection != toldSelection_ && (selection.length > 0 || toldSelection_.length > 0)) {
    QAccessibleTextSelectionEvent e(view_, clampInt(selection.start), clampInt(selection.end()));
    e.setCursorPosition(clampInt(caretAt));
    tell(e);
  }
  toldSelection_ = selection;
  if (caretAt != toldCaret_) {
    QAccessibleTextCursorEvent e(view_, clampInt(caretAt));
    tell(e);
    toldCaret_ = caretAt;
  }
}

}  // namespace trelvo2::app
