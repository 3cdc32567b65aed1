/*
 * An integer entry made of a line edit and two arrow buttons placed by hand in resizeEvent; apart
 * from the range, the line edit's text is the only state, and every read parses it afresh. Typing
 * is limited to number characters. The buttons and the Up and Down keys all go through stepBy,
 * which clamps. Moving the focus to another control clamps a readable value, and any other text
 * stays as typed.
 */
#include "app/dialogs/spin_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <optional>

#include "core/int_text.h"

namespace trelvo2::app {
namespace {

// Width of the arrow buttons in pixels; resizeEvent narrows it when the whole widget is narrower.
constexpr int kButtonWidth = 15;

// Every read of the text goes through this; an empty result, for text that is no integer, makes
// value and stepBy fall back on the minimum and makes leave do nothing.
std::optional<int> readInteger(const QString& text) {
  return parseInt(text.toStdString());
}

// Digits, signs and the decimal separator are all that can be typed; anything else is refused
// with a beep.
class TypedCharacters : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    // The separator comes from the default locale at each check, and decimalPoint is a string, so
    // contains also copes with a separator longer than one character.
    const QString separator = QLocale().decimalPoint();
    for (const QChar c : input) {
      const bool allowed =
          (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || separator.contains(c);
      if (!allowed) {
        QApplication::beep();
        // Invalid makes the line edit refuse the whole edit, so a paste with one letter in it
        // inserts nothing.
        return Invalid;
      }
    }
    // Intermediate is never returned: "-" or "1.5" is accepted as it stands, and readInteger
    // decides later whether it is a number.
    return Acceptable;
  }
};

}  // namespace

SpinField::SpinField(int minimum, int maximum, QWidget* parent)
    : QWidget(parent),
      minimum_(minimum),
      maximum_(maximum),
      edit_(new QLineEdit(this)),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
  edit_->setValidator(new TypedCharacters(edit_));
  // The filter on the edit steps on the Up and Down keys and clamps when the focus moves away; see
  // eventFilter.
  edit_->installEventFilter(this);
  setFocusProxy(edit_);
  setFocusPolicy(Qt::StrongFocus);
  for (QToolButton* button : {up_, down_}) {
    // The buttons never take the focus, so clicking one leaves the focus in the edit and causes no
    // FocusOut clamp.
    button->setFocusPolicy(Qt::NoFocus);
    // Holding a button down repeats clicked, one step each time.
    button->setAutoRepeat(true);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
  setValue(minimum);
}

int SpinField::clamp(long long value) const {
  // Works in long long so that read + steps cannot overflow int: INT_MAX + 1 is clamped down to
  // maximum_. Like std::clamp, it expects minimum_ not to be above maximum_.
  return static_cast<int>(std::clamp<long long>(value, minimum_, maximum_));
}

void SpinField::setValue(int value) {
  edit_->setText(QString::number(clamp(value)));
  // Selecting everything lets the next typed character replace the whole number.
  edit_->selectAll();
}

QString SpinField::text() const {
  return edit_->text();
}

int SpinField::value() const {
  // Unclamped: with range 1..10, the text "25" gives 25.
  return readInteger(edit_->text()).value_or(minimum_);
}

void SpinField::setRange(int minimum, int maximum) {
  // The text is not checked again here; setValue, stepBy or leave clamp it later.
  minimum_ = minimum;
  maximum_ = maximum;
}

void SpinField::setMaxLength(int length) {
  edit_->setMaxLength(length);
}

void SpinField::stepBy(int steps) {
  // With range 0..5, "5" stepped by +1 gives 6, which is clamped back to 5. A lone "-" reads as
  // the minimum before the step.
  const long long read = readInteger(edit_->text()).value_or(minimum_);
  edit_->setText(QString::number(clamp(read + steps)));
}

void SpinField::leave() {
  const std::optional<int> read = readInteger(edit_->text());
  // Rewrites the text only when clamping changes the value, so text already in range keeps its
  // exact form.
  if (read && clamp(*read) != *read) edit_->setText(QString::number(clamp(*read)));
}

bool SpinField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      stepBy(key == Qt::Key_Up ? 1 : -1);
      // Returning true consumes the key, so the line edit never sees it.
      return true;
    }
  } else if (watched == edit_ && event->type() == QEvent::FocusOut) {
    // Only a move to another control leaves the field; a window losing the focus, or the
    // dialog closing after Enter, keeps the text as typed.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) leave();
  }
  return QWidget::eventFilter(watched, event);
}

void SpinField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // std::min keeps the edit's width from going negative when the widget is narrower than the
  // buttons.
  const int buttons = std::min(kButtonWidth, width());
  // Integer halving: at height 21 the up button gets 10 pixels and the down button 11.
  const int half = height() / 2;
  edit_->setGeometry(0, 0, width() - buttons, height());
  up_->setGeometry(width() - buttons, 0, buttons, half);
  down_->setGeometry(width() - buttons, half, buttons, height() - half);
}

}  // namespace trelvo2::app
