// The document, the settings file and typed parameters hold Shift_JIS; the widgets show
// Unicode. Each Shift_JIS character is one UTF-16 unit, unmapped bytes their stand-ins.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/cp932.h"

namespace trelvo2::app {

inline QString fromSjis(std::string_view bytes) {
  return QString::fromStdU16String(cp932::decode(bytes));
}

// A character that Shift_JIS cannot hold becomes "?", as typing into the editor does.
inline std::string toSjis(const QString& text) {
  return cp932::encode(text.toStdU16String());
}

// The bytes of a field's text that began as `given`: the characters the user left at its start
// and at its end keep their own bytes, only the rest is encoded. Several Shift_JIS codes show as
// one Unicode character (the NEC and IBM extensions), so a text left unedited goes back exactly.
std::string keptSjis(const QString& text, std::string_view given);

// The program's own texts, UTF-8 in the command table.
inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace trelvo2::app
