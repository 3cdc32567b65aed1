#include "core/sjis_utf8.h"

#include <vector>

#include "core/cp932.h"
#include "core/sjis.h"

namespace trelvo2 {
namespace {

constexpr std::size_t kChunk = 1 << 16;

char* writeUtf8(char* w, char16_t u) {
  if (u < 0x80) {
    *w++ = static_cast<char>(u);
  } else if (u < 0x800) {
    *w++ = static_cast<char>(0xC0 | (u >> 6));
    *w++ = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    *w++ = static_cast<char>(0xE0 | (u >> 12));
    *w++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    *w++ = static_cast<char>(0x80 | (u & 0x3F));
  }
  return w;
}

// The UTF-8 of every Shift_JIS unit in one table, indexed by a single byte, or by a lead byte
// and the byte after it. An entry holds up to three UTF-8 bytes, lowest first, their number
// (bits 24-25), whether the unit takes both bytes (bit 26) and whether it had no Unicode form
// and became U+FFFD (bit 27).
constexpr std::uint32_t kPairStep = 1u << 26;
constexpr std::uint32_t kLostUnit = 1u << 27;

std::uint32_t utf8Entry(std::string_view unit) {
  char16_t u = cp932::decode(unit)[0];
  std::uint32_t flags = unit.size() == 2 ? kPairStep : 0;
  if (u >= 0x80 && cp932::isStandIn(u)) {
    u = 0xFFFD;
    flags |= kLostUnit;
  }
  char bytes[3] = {};
  const auto length = static_cast<std::uint32_t>(writeUtf8(bytes, u) - bytes);
  std::uint32_t entry = flags | length << 24;
  for (std::uint32_t k = 0; k < length; ++k) {
    entry |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])) << (8 * k);
  }
  return entry;
}

std::vector<std::uint32_t> buildUtf8Table() {
  std::vector<std::uint32_t> table(65536);
  for (unsigned b = 0; b < 256; ++b) {
    const char single = static_cast<char>(b);
    table[b] = utf8Entry(std::string_view(&single, 1));
    if (!sjis::isLeadByte(static_cast<unsigned char>(b))) continue;
    for (unsigned t = 0; t < 256; ++t) {
      const char pair[2] = {single, static_cast<char>(t)};
      // A lead byte without a trail byte after it stands alone.
      table[b << 8 | t] = sjis::isTrailByte(static_cast<unsigned char>(t))
                              ? utf8Entry(std::string_view(pair, 2))
                              : table[b];
    }
  }
  return table;
}

const std::vector<std::uint32_t>& utf8Table() {
  static const std::vector<std::uint32_t> table = buildUtf8Table();
  return table;
}

}  // namespace

ConvertedText sjisToUtf8(std::string_view sjis) {
  ConvertedText result;
  result.bytes.reserve(sjis.size() + sjis.size() / 2);
  SjisToUtf8Stream stream([&](std::string_view utf8) { result.bytes.append(utf8); });
  stream.write(sjis);
  stream.finish();
  result.lost = stream.lost();
  return result;
}

SjisToUtf8Stream::SjisToUtf8Stream(std::function<void(std::string_view)> put)
    : put_(std::move(put)) {}

char* SjisToUtf8Stream::writeEntry(char* w, std::uint32_t entry) {
  w[0] = static_cast<char>(entry);
  w[1] = static_cast<char>(entry >> 8);
  w[2] = static_cast<char>(entry >> 16);
  lost_ += (entry & kLostUnit) ? 1 : 0;
  return w + ((entry >> 24) & 3u);
}

void SjisToUtf8Stream::write(std::string_view sjis) {
  const std::vector<std::uint32_t>& table = utf8Table();
  if (sjis.empty()) return;
  const auto* s = reinterpret_cast<const unsigned char*>(sjis.data());
  const std::size_t n = sjis.size();
  // Every byte gives three UTF-8 bytes at most.
  out_.resize(3 * kChunk + 6);
  char* w = out_.data();
  std::size_t i = 0;
  if (pending_ != 0) {
    const std::uint32_t e = table[(pending_ & 0xFFu) << 8 | s[0]];
    w = writeEntry(w, e);
    if (e & kPairStep) i = 1;
    pending_ = 0;
  }
  while (i < n) {
    const std::size_t end = std::min(n - 1, i + kChunk);
    while (i < end) {
      const unsigned b = s[i];
      const std::uint32_t e = table[sjis::isLeadByte(s[i]) ? (b << 8 | s[i + 1]) : b];
      w = writeEntry(w, e);
      i += (e & kPairStep) ? 2 : 1;
    }
    if (i == n - 1) {
      // The last byte: a lead byte waits for the next piece.
      if (sjis::isLeadByte(s[i])) {
        pending_ = static_cast<std::uint16_t>(0x100u | s[i]);
      } else {
        w = writeEntry(w, table[s[i]]);
      }
      ++i;
    }
    put_(std::string_view(out_.data(), static_cast<std::size_t>(w - out_.data())));
    w = out_.data();
  }
  if (w != out_.data())
    put_(std::string_view(out_.data(), static_cast<std::size_t>(w - out_.data())));
}

void SjisToUtf8Stream::finish() {
  if (pending_ == 0) return;
  char bytes[3];
  const char* w = writeEntry(bytes, utf8Table()[pending_ & 0xFFu]);
  pending_ = 0;
  put_(std::string_view(bytes, static_cast<std::size_t>(w - bytes)));
}

}  // namespace trelvo2
