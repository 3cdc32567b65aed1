// Code page 932 <-> UTF-16, through tables built once from ICU's windows-31j converter.
//
// Every Shift_JIS character unit (one byte, or a lead byte with its trail byte) becomes exactly
// one UTF-16 unit. Units that CP932 does not map (0x80, 0xA0, 0xFD-0xFF, a lone lead byte, an
// unassigned pair) get private-use stand-ins that convert back to the exact bytes, so nothing is
// lost by showing a document.
#pragma once

#include <string>
#include <string_view>

namespace trelvo2::cp932 {

// Raw conversion: control bytes stay themselves (0x0D is U+000D).
std::u16string decode(std::string_view bytes);
// The same into out, whose room is kept from call to call.
void decodeInto(std::string_view bytes, std::u16string& out);
// Units CP932 cannot hold become "?"; a surrogate pair becomes one "?".
std::string encode(std::u16string_view units);

// Editor-view form: CR LF is one u'\n'; every other control byte but TAB shows as its
// control picture (U+2400 + byte, DEL as U+2421), so each view unit is one buffer unit.
std::u16string toView(std::string_view bytes);
// The way back: u'\n' and U+2029 become CR LF, control pictures their bytes, stand-ins their
// exact bytes.
std::string fromView(std::u16string_view units);

// Text entering the document from the keyboard or the clipboard, as Shift_JIS. Each character
// CP932 cannot hold becomes "?" and is counted in `replaced`, so the user can be told.
struct Intake {
  std::string bytes;
  std::size_t replaced = 0;
};
enum class IntakeForm {
  View,     // the editor view's own units: as fromView
  Foreign,  // another program's text: CR LF, CR, LF and U+2029 become CR LF; a control picture
            // or a stand-in is a character like any other, which CP932 cannot hold
};
Intake intake(std::u16string_view units, IntakeForm form);

// The view unit of the character that begins at byte i (CR LF gives u'\n'); len receives its
// byte length.
char16_t viewUnitAt(std::string_view bytes, std::size_t i, std::size_t& len);

// True for the private-use stand-ins of units that CP932 does not map.
bool isStandIn(char16_t unit);

// UTF-8 program texts into the document and document bytes into UTF-8 messages.
std::string fromUtf8(std::string_view utf8);
// The same, adding to `lost` the characters CP932 cannot hold, bytes that are no UTF-8 among
// them, each of which became "?".
std::string fromUtf8(std::string_view utf8, std::size_t& lost);
// As sjisToUtf8 (sjis_utf8.h) converts a document: bytes without a Unicode form become U+FFFD.
std::string toUtf8(std::string_view bytes);

}  // namespace trelvo2::cp932
