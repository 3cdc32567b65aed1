/*
 * Builds ICU sort keys for lines after full case folding, using a collator opened once for a
 * locale at identical strength. keyPrefix writes only the leading bytes of a key into a fixed
 * buffer, while key returns the whole key. userCollationLocale chooses the locale from the
 * environment.
 */
#include "core/collation.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <stdexcept>

namespace trelvo2 {
namespace {

// The full case folding of s, in a buffer of the calling thread's own (keys of one sort are
// made on two threads), valid until its next call there.
std::u16string_view caseFolded(std::u16string_view s) {
  thread_local std::u16string folded;
  // Full folding makes at most three units of one.
  folded.resize(s.size() * 3);
  UErrorCode err = U_ZERO_ERROR;
  const int32_t n = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), s.data(),
                                  static_cast<int32_t>(s.size()), U_FOLD_CASE_DEFAULT, &err);
  if (U_FAILURE(err)) throw std::runtime_error("ICU could not fold a line's case");
  return std::u16string_view(folded.data(), static_cast<std::size_t>(n));
}

}  // namespace

Collation::Collation(const std::string& localeId) {
  UErrorCode err = U_ZERO_ERROR;
  collator_ = ucol_open(localeId.c_str(), &err);
  if (U_FAILURE(err)) throw std::runtime_error("ICU has no collator for " + localeId);
  // Identical strength lets keys keep apart folded strings that differ only beyond the tertiary
  // level.
  ucol_setStrength(collator_, UCOL_IDENTICAL);
}

Collation::~Collation() {
  ucol_close(collator_);
}

std::size_t Collation::keyPrefix(std::u16string_view line, std::span<std::uint8_t> out) const {
  const std::u16string_view s = caseFolded(line);
  UCharIterator iter;
  uiter_setString(&iter, s.data(), static_cast<int32_t>(s.size()));
  // A zeroed state starts at the key's beginning, and the call is made once, so at most out.size()
  // leading bytes come out.
  std::uint32_t state[2] = {0, 0};
  UErrorCode err = U_ZERO_ERROR;
  const int32_t n = ucol_nextSortKeyPart(collator_, &iter, state, out.data(),
                                         static_cast<int32_t>(out.size()), &err);
  if (U_FAILURE(err)) throw std::runtime_error("ICU could not make a sort key");
  return static_cast<std::size_t>(n);
}

std::string Collation::key(std::u16string_view line) const {
  const std::u16string_view s = caseFolded(line);
  // A first guess of four bytes per unit plus 16: a line of 10 units starts with 56 bytes.
  std::string bytes(s.size() * 4 + 16, '\0');
  for (;;) {
    const int32_t n = ucol_getSortKey(collator_, s.data(), static_cast<int32_t>(s.size()),
                                      reinterpret_cast<std::uint8_t*>(bytes.data()),
                                      static_cast<int32_t>(bytes.size()));
    if (n == 0) throw std::runtime_error("ICU could not make a sort key");
    // ICU returns the full length needed even when the buffer is short; the loop then resizes to
    // exactly that and tries once more.
    if (static_cast<std::size_t>(n) <= bytes.size()) {
      bytes.resize(static_cast<std::size_t>(n));
      return bytes;
    }
    bytes.resize(static_cast<std::size_t>(n));
  }
}

std::string userCollationLocale() {
  std::string name;
  // The first variable that is set and non-empty wins, in the order LC_ALL, LC_COLLATE, LANG.
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  // Drops the codeset and modifier, so "ja_JP.UTF-8" becomes "ja_JP".
  name = name.substr(0, name.find_first_of(".@"));
  // When no variable is set, or the locale is C or POSIX, the fallback is "ja".
  if (name.empty() || name == "C" || name == "POSIX") return "ja";
  return name;
}

}  // namespace trelvo2
