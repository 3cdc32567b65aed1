// Text typed or pasted into the document. Characters that Shift_JIS cannot hold become "?";
// the window is told how many, so that the user learns of it (TForm1 shows it as a hint).
#pragma once

#include <QEvent>
#include <string>
#include <string_view>

#include "core/cp932.h"

class QObject;

namespace trelvo2::app {

// Sent to the window when characters of entering text became "?".
class CharactersReplacedEvent : public QEvent {
 public:
  explicit CharactersReplacedEvent(int count) : QEvent(eventType()), count_(count) {}
  static QEvent::Type eventType();
  int count() const { return count_; }

 private:
  int count_;
};

// The Shift_JIS bytes of `units`; when some characters became "?", the window of `from` (a
// widget, or the window itself) gets a CharactersReplacedEvent.
std::string enterText(std::u16string_view units, cp932::IntakeForm form, QObject* from);

}  // namespace trelvo2::app
