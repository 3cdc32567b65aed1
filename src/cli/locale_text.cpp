/*
 * Converts a command-line argument from the locale's character set to Shift_JIS by way of UTF-16.
 * ICU decodes the locale bytes and stops at the first invalid sequence. Each code point is then
 * encoded on its own with cp932::encode, so an error can name the exact character. Plain ASCII
 * locales skip both steps and pass the bytes through.
 */
#include "cli/locale_text.h"

#include <langinfo.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstdio>
#include <memory>

#include "core/cp932.h"
#include "core/error.h"

namespace trelvo2::cli {
namespace {

bool isPlainAscii(std::string_view codeset) {
  return codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII";
}

std::u16string toUnicode(std::string_view codeset, std::string_view text) {
  UErrorCode err = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, decltype(&ucnv_close)> conv(
      ucnv_open(std::string(codeset).c_str(), &err), ucnv_close);
  if (U_FAILURE(err)) throw Error("unknown locale character set " + std::string(codeset));
  ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  std::u16string units(text.size() * 2 + 1, u'\0');
  const int32_t length = ucnv_toUChars(conv.get(), reinterpret_cast<UChar*>(units.data()),
                                       static_cast<int32_t>(units.size()), text.data(),
                                       static_cast<int32_t>(text.size()), &err);
  if (U_FAILURE(err)) {
    throw Error("'" + std::string(text) + "' is not valid " + std::string(codeset) + " text");
  }
  units.resize(static_cast<std::size_t>(length));
  return units;
}

std::string utf8Of(std::u16string_view units) {
  // A UTF-16 unit never needs more than three UTF-8 bytes (a surrogate pair gives four bytes for
  // two units), so this buffer is large enough. A failure gives an empty string, which only ends
  // up inside an error message.
  std::string out(units.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode err = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length,
              reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()),
              &err);
  out.resize(U_SUCCESS(err) ? static_cast<std::size_t>(length) : 0);
  return out;
}

}  // namespace

std::string localeToSjis(std::string_view text) {
  const std::string_view codeset = nl_langinfo(CODESET);
  if (isPlainAscii(codeset)) return std::string(text);
  const std::u16string units = toUnicode(codeset, text);
  std::string out;
  for (std::size_t i = 0; i < units.size();) {
    const std::size_t start = i;
    char32_t c = 0;
    U16_NEXT(units.data(), i, units.size(), c);
    const std::u16string_view unit(units.data() + start, i - start);
    const std::string bytes = cp932::encode(unit);
    // cp932::encode gives "?" for a character it cannot hold, so "?" means failure only when the
    // character was not itself a question mark.
    if (bytes == "?" && c != U'?') {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      throw Error("'" + utf8Of(unit) + "' (" + code + ") cannot be written in Shift_JIS");
    }
    out += bytes;
  }
  return out;
}

}  // namespace trelvo2::cli
