/*
 * Converts between Shift_JIS bytes and UTF-16 through three lookup tables. buildTables fills them
 * once from ICU's windows-31j converter, the first time tables() is called. single and pair give
 * exactly one UTF-16 unit for each byte or lead-trail pair, and back gives the bytes for each
 * UTF-16 unit, so every conversion here is a table walk. decode and toView go from bytes to units;
 * encode, intake and fromView go from units to bytes. Bytes the converter cannot map receive
 * consecutive private-use units, and back records their bytes so they round-trip; the view forms
 * add CR LF folding and control pictures on top.
 */
#include "core/cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/sjis.h"
#include "core/sjis_utf8.h"

namespace trelvo2::cp932 {
namespace {

// standIn hands these units out in order, starting at kFirstStandIn. Going past kLastStandIn
// throws, which leaves the tables unbuilt.
constexpr char16_t kFirstStandIn = 0xE758;  // after the user-defined area CP932 maps to E000-E757
constexpr char16_t kLastStandIn = 0xF8FF;
constexpr std::uint16_t kUnmapped = 0xFFFF;  // no Shift_JIS unit has this value
constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;

// pair has 65536 entries, so lead << 8 | trail indexes it directly; entries that are not valid
// pairs stay 0. back holds either one byte (a value below 0x100) or lead << 8 | trail.
struct Tables {
  std::array<char16_t, 256> single{};
  std::vector<char16_t> pair = std::vector<char16_t>(65536, 0);  // indexed lead << 8 | trail
  std::vector<std::uint16_t> back = std::vector<std::uint16_t>(65536, kUnmapped);
};

using ConverterPtr = std::unique_ptr<UConverter, decltype(&ucnv_close)>;

ConverterPtr openConverter() {
  UErrorCode err = U_ZERO_ERROR;
  ConverterPtr conv(ucnv_open("windows-31j", &err), &ucnv_close);
  if (U_FAILURE(err)) throw std::runtime_error("ICU has no windows-31j converter");
  // The STOP callbacks make unmappable input fail instead of being substituted. toUnicode and the
  // back loop read that failure as "no mapping".
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  // Best-fit mappings, as the system's own conversion makes them (U+00A5 to 0x5C and the like).
  ucnv_setFallback(conv.get(), true);
  return conv;
}

// The one code point that a byte sequence maps to, or 0 with ok == false.
char16_t toUnicode(UConverter* conv, const char* bytes, int len, bool& ok) {
  UChar out[4];
  UErrorCode err = U_ZERO_ERROR;
  // The converter is reset before each call, so state left by the previous call cannot affect this
  // one. ok requires exactly one output unit.
  ucnv_resetToUnicode(conv);
  int32_t n = ucnv_toUChars(conv, out, 4, bytes, len, &err);
  ok = U_SUCCESS(err) && n == 1;
  return ok ? out[0] : 0;
}

Tables buildTables() {
  Tables t;
  ConverterPtr conv = openConverter();
  char16_t nextStandIn = kFirstStandIn;
  // Gives bytesValue the next private-use unit and records the reverse mapping in back.
  auto standIn = [&](std::uint16_t bytesValue) {
    if (nextStandIn > kLastStandIn) throw std::runtime_error("CP932 stand-in range exhausted");
    t.back[nextStandIn] = bytesValue;
    return nextStandIn++;
  };
  for (int b = 0; b < 256; ++b) {
    char c = static_cast<char>(b);
    bool ok = false;
    char16_t u = toUnicode(conv.get(), &c, 1, ok);
    // Units are handed out in byte order: the first unmappable byte gets kFirstStandIn, the next
    // one kFirstStandIn + 1.
    t.single[b] = ok ? u : standIn(static_cast<std::uint16_t>(b));
  }
  // Only combinations that sjis accepts as a lead byte followed by a trail byte get a pair entry.
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!sjis::isLeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!sjis::isTrailByte(static_cast<unsigned char>(trail))) continue;
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      bool ok = false;
      char16_t u = toUnicode(conv.get(), bytes, 2, ok);
      auto value = static_cast<std::uint16_t>(lead << 8 | trail);
      t.pair[value] = ok ? u : standIn(value);
    }
  }
  // Control bytes are themselves both ways: the converter's table maps DEL to U+001A, which
  // other programs would take for SUB.
  for (int b = 0; b < 0x80; ++b) {
    if (b < 0x20 || b == 0x7F) t.single[b] = static_cast<char16_t>(b);
  }
  // Unicode to bytes as the converter prefers them (several pairs share a code point).
  for (int u = 0; u < 0x10000; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    // Units already handed out are skipped, so the bytes that standIn recorded for them stay.
    if (u >= kFirstStandIn && u < nextStandIn) continue;
    UChar in = static_cast<UChar>(u);
    char out[4];
    UErrorCode err = U_ZERO_ERROR;
    ucnv_resetFromUnicode(conv.get());
    int32_t n = ucnv_fromUChars(conv.get(), out, 4, &in, 1, &err);
    // Conversions that fail, or that give anything other than one or two bytes, leave back at
    // kUnmapped.
    if (U_FAILURE(err) || n < 1 || n > 2) continue;
    auto b0 = static_cast<unsigned char>(out[0]);
    t.back[u] =
        n == 1 ? b0 : static_cast<std::uint16_t>(b0 << 8 | static_cast<unsigned char>(out[1]));
  }
  // This runs after the converter pass, so control units map back to their own bytes, matching
  // what single does in the other direction.
  for (int b = 0; b < 0x80; ++b) {
    if (b < 0x20 || b == 0x7F) t.back[b] = static_cast<std::uint16_t>(b);
  }
  return t;
}

const Tables& tables() {
  // The static is initialised once, even across threads. If buildTables throws, the next call
  // tries again.
  static const Tables t = buildTables();
  return t;
}

void appendUnit(std::string& out, std::uint16_t value) {
  // kUnmapped is written as '?'. Values below 0x100 are one byte; other values are written as the
  // lead byte, then the trail byte.
  if (value == kUnmapped) {
    out.push_back('?');
  } else if (value < 0x100) {
    out.push_back(static_cast<char>(value));
  } else {
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value & 0xFF));
  }
}

char16_t rawUnitAt(const Tables& t, std::string_view bytes, std::size_t i, std::size_t& len) {
  // charLength chooses between one byte and a pair. A lone lead byte therefore reads from single,
  // where buildTables gave it a private-use unit.
  len = sjis::charLength(bytes, i);
  auto b0 = static_cast<unsigned char>(bytes[i]);
  if (len == 1) return t.single[b0];
  return t.pair[b0 << 8 | static_cast<unsigned char>(bytes[i + 1])];
}

bool isControlByte(unsigned char b) {
  // TAB is excluded, so it passes through raw. A CR on its own does count as a control byte.
  return (b < 0x20 && b != '\t') || b == 0x7F;
}

// Units CP932 cannot hold become "?", each counted in lost.
std::string encodeCounting(std::u16string_view units, std::size_t& lost) {
  const Tables& t = tables();
  std::string out;
  out.reserve(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    // A valid surrogate pair is one character outside the BMP. It gives one '?' and one loss for
    // its two units.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      out.push_back('?');
      ++lost;
      ++i;
      continue;
    }
    // The table loop never filled back for a lone surrogate, so one is counted as lost and written
    // as '?'.
    if (t.back[u] == kUnmapped) ++lost;
    appendUnit(out, t.back[u]);
  }
  return out;
}

}  // namespace

std::u16string decode(std::string_view bytes) {
  std::u16string out;
  decodeInto(bytes, out);
  return out;
}

void decodeInto(std::string_view bytes, std::u16string& out) {
  const Tables& t = tables();
  // The output is sized for the worst case of one unit per byte, then cut to the units actually
  // written. For example, a pair followed by one single byte is 3 bytes and gives 2 units.
  out.resize(bytes.size());
  char16_t* unit = out.data();
  for (std::size_t i = 0, len = 0; i < bytes.size(); i += len)
    *unit++ = rawUnitAt(t, bytes, i, len);
  out.resize(static_cast<std::size_t>(unit - out.data()));
}

std::string encode(std::u16string_view units) {
  std::size_t lost = 0;
  return encodeCounting(units, lost);
}

char16_t viewUnitAt(std::string_view bytes, std::size_t i, std::size_t& len) {
  auto b = static_cast<unsigned char>(bytes[i]);
  // CR LF is checked before the control test, so the pair becomes one u'\n' with len 2. A CR not
  // followed by LF shows as U+240D.
  if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
    len = 2;
    return u'\n';
  }
  if (isControlByte(b)) {
    len = 1;
    // Each control byte maps to its picture, so 0x01 gives U+2401.
    return b == 0x7F ? kDeletePicture : static_cast<char16_t>(kControlPictures + b);
  }
  return rawUnitAt(tables(), bytes, i, len);
}

std::u16string toView(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0, len = 0; i < bytes.size(); i += len)
    out.push_back(viewUnitAt(bytes, i, len));
  return out;
}

std::string fromView(std::u16string_view units) {
  return intake(units, IntakeForm::View).bytes;
}

Intake intake(std::u16string_view units, IntakeForm form) {
  const Tables& t = tables();
  const bool view = form == IntakeForm::View;
  Intake in;
  in.bytes.reserve(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    const bool next = i + 1 < units.size();
    if (u >= 0xD800 && u <= 0xDBFF && next && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      in.bytes.push_back('?');  // beyond the BMP: never in CP932
      ++in.replaced;
      ++i;
    } else if (u == u'\n' || u == 0x2029 || (!view && u == u'\r')) {
      // CR followed by LF consumes both units, so CR LF gives one CR LF, not two.
      if (u == u'\r' && next && units[i + 1] == u'\n') ++i;
      in.bytes += "\r\n";
    } else if (view && u >= kControlPictures && u < kControlPictures + 0x20 &&
               u != kControlPictures + '\t') {
      in.bytes.push_back(static_cast<char>(u - kControlPictures));
    } else if (view && u == kDeletePicture) {
      in.bytes.push_back(static_cast<char>(0x7F));
    } else {
      const bool standIn = u >= kFirstStandIn && u <= kLastStandIn;
      // In Foreign form, a unit in the private-use range becomes '?' even when back holds bytes
      // for it.
      const std::uint16_t value = !view && standIn ? kUnmapped : t.back[u];
      if (value == kUnmapped) ++in.replaced;
      appendUnit(in.bytes, value);
    }
  }
  return in;
}

bool isStandIn(char16_t unit) {
  // Being inside the range is not enough: back must also hold bytes for the unit, which is true
  // only for units handed out by standIn.
  return unit >= kFirstStandIn && unit <= kLastStandIn && tables().back[unit] != kUnmapped;
}

std::string fromUtf8(std::string_view utf8) {
  std::size_t lost = 0;
  return fromUtf8(utf8, lost);
}

std::string fromUtf8(std::string_view utf8, std::size_t& lost) {
  // UTF-8 never needs more UTF-16 units than it has bytes, so utf8.size() units are enough.
  // Invalid sequences become U+FFFD.
  std::u16string units(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode err = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()),
                       &length, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr,
                       &err);
  // If ICU reports a failure, the result is empty and nothing is added to lost.
  units.resize(U_SUCCESS(err) ? static_cast<std::size_t>(length) : 0);
  return encodeCounting(units, lost);
}

std::string toUtf8(std::string_view bytes) {
  return sjisToUtf8(bytes).bytes;
}

}  // namespace trelvo2::cp932
