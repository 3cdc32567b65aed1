// An integer field with up and down buttons that keeps its text as typed: a dialog reads the
// text when it closes, so a number typed out of range reaches the command unless the focus
// left the field first.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace trelvo2::app {

class SpinField : public QWidget {
  Q_OBJECT

 public:
  SpinField(int minimum, int maximum, QWidget* parent = nullptr);

  // Written as decimal text, brought into the range first.
  void setValue(int value);
  QString text() const;
  // The text read as an integer, the minimum when it is none; not brought into the range.
  int value() const;
  // New limits; the text stays as it is until it is set or the focus leaves the field.
  void setRange(int minimum, int maximum);
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  void setMaxLength(int length);
  QLineEdit* edit() const { return edit_; }
  // What the buttons and the arrow keys do: the read value (the minimum for text that is no
  // integer) moved by steps and brought into the range.
  void stepBy(int steps);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int clamp(long long value) const;
  // Leaving the field brings a readable value into the range; other text stays as typed.
  void leave();

  int minimum_;
  int maximum_;
  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace trelvo2::app
