/*
 * Turns entered UTF-16 text into Shift_JIS bytes through cp932::intake and, when characters were
 * replaced, sends their count synchronously to the top-level window as an event type registered
 * once.
 */
#include "view/text_intake.h"

#include <QCoreApplication>
#include <QWidget>

namespace trelvo2::app {

QEvent::Type CharactersReplacedEvent::eventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

std::string enterText(std::u16string_view units, cp932::IntakeForm form, QObject* from) {
  cp932::Intake in = cp932::intake(units, form);
  auto* widget = qobject_cast<QWidget*>(from);
  // A null or non-widget `from` gets the bytes but no event.
  if (in.replaced > 0 && widget) {
    CharactersReplacedEvent event(static_cast<int>(in.replaced));
    QCoreApplication::sendEvent(widget->window(), &event);
  }
  return std::move(in.bytes);
}

}  // namespace trelvo2::app
