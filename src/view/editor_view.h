// The editor `RichEdit1`: shows the document held in a TextBuffer and takes input into it.
// It keeps no copy of the text: it paints the visible rows, and of a long line only the visible
// cells, straight from the buffer's bytes, in fixed-pitch cells (see LineLayout). Every edit,
// typed, dropped or committed by an input method, is the buffer's own undoable edit.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/text_buffer.h"
#include "view/glyph_cache.h"
#include "view/line_layout.h"
#include "view/view_options.h"

class QMenu;
class QMimeData;

namespace trelvo2::app {

class AccessibleText;
class LineNumberMargin;

// The occurrences of a text that the view shades in its visible rows. find(line, lineNo, from,
// to, out) appends to out, in ascending order and each of `reach` bytes, the occurrences that
// begin in bytes (from, to) of the line, and at from too when from is 0; from is a character
// start at least reach bytes before the first byte shown.
struct MatchShading {
  Pos reach = 0;
  std::function<void(std::string_view line, int lineNo, Pos from, Pos to, std::vector<Range>& out)>
      find;
};

class EditorView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  EditorView(TextBuffer& doc, QWidget* parent);
  ~EditorView() override;

  void setPopupMenu(QMenu* menu) { popup_ = menu; }
  bool wordWrap() const { return wrap_; }
  void setWordWrap(bool on);
  // The tab stops in pixels, and the spacing of the stops past the last.
  void setTabStops(const QList<qreal>& stops, qreal spacing);
  const QList<qreal>& tabStops() const { return tabPixels_; }
  int firstVisibleLine() const { return top_.line; }
  const ViewOptions& options() const { return options_; }
  void setOptions(const ViewOptions& options);
  // Shades the occurrences in the visible rows until cleared, by Esc too.
  void setMatchShading(MatchShading shading);
  void clearMatchShading();
  bool hasMatchShading() const { return static_cast<bool>(shading_.find); }

  // The caret's rectangle in the viewport; empty when it is not in view.
  QRect caretRect();
  // The text shown in row `row` of the viewport, as it is painted; empty below the document.
  QString shownRow(int row);

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  void keyPressed();       // RichEdit1KeyDown
  void mousePressed();     // RichEdit1MouseDown
  void selectionChange();  // RichEdit1SelectionChange
  void errorOccurred(const QString& message);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* e) override;  // editor_wheel.cpp

 private:
  class Link;
  friend class Link;
  friend class EditorAccessible;
  friend class LineNumberMargin;

  static constexpr int kMargin = 3;  // pixels left of the first cell and above the first row
  static constexpr int kCaretWidth = 2;

  // A display row: row `row` of line `line`.
  struct RowPos {
    int line = 0;
    Cells row = 0;
    bool operator==(const RowPos&) const = default;
  };
  // Where a byte position is shown.
  struct Place {
    RowPos at;
    Cells col = 0;
  };

  // ---- layout and scrolling (editor_view.cpp)
  std::string_view lineText(int line) const;
  int lineCount() const;
  LineLayout& layout(int line);
  Place placeOf(Pos p);
  std::optional<RowPos> nextRow(const RowPos& r);
  std::optional<RowPos> previousRow(const RowPos& r);
  // The byte position nearest to a point of the viewport.
  Pos positionAt(const QPoint& point);
  int visibleRows() const;
  Cells visibleCols() const;
  void updateMetrics();
  void updateSettings();
  void updateScrollBars();
  void scrollToCaret();
  void scrollRows(Cells n);
  void scrollLines(int lines);
  int estimateRow(Pos p) const;
  RowPos rowFromEstimate(int v);
  void textWritten(Pos pos, Pos removed, Pos inserted);
  void bufferSelectionMoved();
  void suspend(bool on);
  void noteLongest(int first, int last);

  // ---- caret and selection (editor_input.cpp)
  Pos caretPos() const;
  Pos anchorPos() const;
  void moveCaret(Pos p, bool extend, bool keepGoal = false);
  void selectRange(Pos anchor, Pos caret);
  void edit(Pos pos, Pos length, std::string_view bytes, TextBuffer::EditKind kind);
  void replaceSelection(std::string_view bytes, TextBuffer::EditKind kind);
  bool clipboardKey(QKeyEvent* e);
  bool moveKey(QKeyEvent* e);
  void moveNextChar(bool extend);
  void movePreviousChar(bool extend);
  void moveNextWord(bool extend);
  void movePreviousWord(bool extend);
  void moveNextRow(bool extend);
  void movePreviousRow(bool extend);
  void moveNextPage(bool extend);
  void movePreviousPage(bool extend);
  void moveRows(bool extend, bool down, bool page);
  void moveRowStart(bool extend);
  void moveRowEnd(bool extend);
  void moveDocumentStart(bool extend);
  void moveDocumentEnd(bool extend);
  bool editKey(QKeyEvent* e);
  Range wordAt(Pos p);
  bool isTripleClick(const QMouseEvent* e);
  void selectLine(Pos p);
  void restartBlink();
  void startDrag();
  std::string droppedBytes(const QMimeData* data);

  // ---- painting (editor_paint.cpp)
  // What every row of one paint shares.
  struct RowPaint {
    Pos selFrom = 0;
    Pos selTo = 0;
    int caretLine = -1;  // the line shaded as the caret's, -1: none
  };
  void paintRow(QPainter& painter, const RowPos& r, int y, const RowPaint& shared);
  void paintMarks(QPainter& painter, const Unit& u, std::string_view text, qreal x, int y);
  void paintLineEnd(QPainter& painter, int line, qreal x, int y);
  void shadeMatches(const RowPos& r, std::string_view text);
  void paintLineNumbers(QPainter& painter, const QRect& clip);
  int marginWidth() const;
  void updateMargin();
  void layoutPreedit(QTextLayout& text) const;
  void paintPreedit(QPainter& painter);
  QRect preeditCaretRect();  // the caret rectangle at the input method's cursor
  QRect rectOf(Pos p);

  TextBuffer& doc_;
  std::unique_ptr<Link> link_;
  std::unique_ptr<AccessibleText> access_;  // what accessibility tools are told
  QMenu* popup_ = nullptr;

  // Settings and metrics.
  bool wrap_ = false;
  QList<qreal> tabPixels_;
  qreal tabSpacing_ = 48;
  qreal cellWidth_ = 8;
  int rowHeight_ = 16;
  int ascent_ = 12;
  GlyphCache glyphs_;
  LayoutSettings settings_;
  ViewOptions options_;
  MatchShading shading_;
  LineNumberMargin* margin_ = nullptr;
  // What the line numbers were last painted for: they are painted again when it changes.
  struct MarginState {
    RowPos top;
    int caretLine = -1;
    int lines = 0;
    int height = 0;
    bool operator==(const MarginState&) const = default;
  };
  MarginState marginShown_;
  // The row being painted: its units, and the occurrences shaded in it.
  std::vector<Unit> rowUnits_;
  std::vector<Range> rowMatches_;

  // Layouts of the lines asked about lately, by line number.
  std::unordered_map<int, LineLayout> layouts_;
  int lineCount_ = 0;
  Pos longest_ = 0;  // cells of the longest line seen, for the horizontal scroll bar

  // What is shown.
  RowPos top_;
  Cells left_ = 0;
  bool settingBars_ = false;
  bool suspended_ = false;
  bool scrollPending_ = false;

  // Caret and selection: the buffer holds them; the view knows which end moves.
  Pos anchor_ = 0;
  Pos caret_ = 0;
  Cells goalCol_ = -1;  // the column that up and down keep, -1 when none
  bool ownSelection_ = false;

  // The caret's blinking, which stops after a while so that an idle editor costs nothing.
  QBasicTimer blink_;
  bool caretShown_ = true;
  int blinks_ = 0;

  // Input method.
  QString preedit_;
  int preeditCursor_ = 0;
  bool preeditCursorShown_ = true;
  QList<QTextLayout::FormatRange> preeditFormats_;  // the input method's marks of its segments

  QPoint wheelPixels_;  // a touchpad's pixels not yet scrolled: less than a row or a cell

  // Mouse.
  bool selecting_ = false;
  bool wordSelecting_ = false;
  // A press soon after a double click at the same place selects the line.
  std::optional<QPoint> doubleClickAt_;
  quint64 doubleClickTime_ = 0;
  Range wordAnchor_;
  std::optional<QPoint> dragFrom_;  // a press in the selection that may start a drag
  std::optional<Pos> dropAt_;
  bool movedHere_ = false;  // the last drag of the selection was dropped in this view
};

}  // namespace trelvo2::app
