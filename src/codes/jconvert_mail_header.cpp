#include "codes/jconvert_mail_header.h"

#include <algorithm>

#include "codes/jconvert_transfer.h"

namespace trelvo2 {
namespace {

constexpr std::string_view kOpening = "=?ISO-2022-JP?B?";
constexpr std::string_view kClosing = "?=";
constexpr std::string_view kAfterWord = "\x1B(J";

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::size_t findOpening(std::string_view text, std::size_t from) {
  const auto at =
      std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), kOpening.begin(),
                  kOpening.end(), [](char a, char b) { return upper(a) == b; });
  return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

}  // namespace

// After a replacement the text before the word is unchanged and held no opening, so the next
// search may start where an opening could first reach into the new bytes.
std::string DecodeMailHeader(std::string_view text) {
  std::string out(text);
  std::size_t from = 0;
  for (;;) {
    const std::size_t word = findOpening(out, from);
    if (word == std::string_view::npos) break;
    out.erase(word, kOpening.size());
    const std::size_t end = out.find(kClosing, word);
    if (end != std::string::npos) {
      std::string decoded = DecodeBase64(std::string_view(out).substr(word, end - word));
      decoded.append(kAfterWord);
      out.replace(word, end + kClosing.size() - word, decoded);
    }
    from = word >= kOpening.size() - 1 ? word - (kOpening.size() - 1) : 0;
  }
  return out;
}

}  // namespace trelvo2
