/*
 * Builds the hexadecimal view text in the caller's string: each append function grows out once to
 * its exact final size, then writes through a pointer. writeRow lays out one row, and
 * appendHexRows cuts the bytes into rows of kHexRowBytes, numbered on from firstRow.
 */
#include "codes/hex_dump.h"

namespace trelvo2 {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Eight label digits, three for " : " and two for CR LF: a full row of sixteen bytes takes 13 + 48
// = 61 bytes.
constexpr std::size_t kRowFrame = 13;  // the label, " : " and CR LF

// Writes one row at w and returns the place after it.
char* writeRow(char* w, std::uint64_t row, std::string_view bytes) {
  // Eight digits from the highest nibble of the low 32 bits down, so row 0x1A is written as
  // 0000001A.
  for (int shift = 28; shift >= 0; shift -= 4) *w++ = kDigits[(row >> shift) & 0xF];
  *w++ = ' ';
  *w++ = ':';
  *w++ = ' ';
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *w++ = kDigits[b >> 4];
    *w++ = kDigits[b & 0xF];
    *w++ = ' ';
  }
  *w++ = '\r';
  *w++ = '\n';
  return w;
}

}  // namespace

void appendHexRow(std::string& out, std::uint64_t row, std::string_view bytes) {
  const std::size_t at = out.size();
  out.resize(at + kRowFrame + 3 * bytes.size());
  writeRow(out.data() + at, row, bytes);
}

void appendHexRows(std::string& out, std::uint64_t firstRow, std::string_view bytes) {
  // Rounded up: 17 bytes make two rows, the second holding one byte, and need 2 * 13 + 3 * 17 = 77
  // bytes.
  const std::size_t rows = (bytes.size() + kHexRowBytes - 1) / kHexRowBytes;
  const std::size_t at = out.size();
  out.resize(at + rows * kRowFrame + 3 * bytes.size());
  char* w = out.data() + at;
  std::uint64_t row = firstRow;
  for (std::size_t i = 0; i < bytes.size(); i += kHexRowBytes, ++row) {
    w = writeRow(w, row, bytes.substr(i, kHexRowBytes));
  }
}

void appendHexUnderLine(std::string& out, std::string_view line) {
  const std::size_t n = line.size();
  const std::size_t at = out.size();
  // Three lines of n bytes, each followed by CR LF.
  out.resize(at + 3 * n + 6);
  char* w = out.data() + at;
  for (std::size_t k = 0; k < n; ++k) w[k] = line[k];
  w += n;
  *w++ = '\r';
  *w++ = '\n';
  for (std::size_t k = 0; k < n; ++k) w[k] = kDigits[static_cast<unsigned char>(line[k]) >> 4];
  w += n;
  *w++ = '\r';
  *w++ = '\n';
  for (std::size_t k = 0; k < n; ++k) w[k] = kDigits[static_cast<unsigned char>(line[k]) & 0xF];
  w += n;
  *w++ = '\r';
  *w = '\n';
}

}  // namespace trelvo2
