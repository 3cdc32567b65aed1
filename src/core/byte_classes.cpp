#include "core/byte_classes.h"

#include <bit>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TRELVO2_HAVE_SSSE3_SCREEN 1
#endif

namespace trelvo2 {

void ByteClasses::add(unsigned char b) {
  const unsigned h = b >> 4;
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << (h % 8));
  high_[h] |= bit;
  low_[b & 15] |= bit;
}

void ByteClasses::addAll() {
  low_.fill(0xFF);
  high_.fill(0xFF);
}

namespace {

std::size_t screenPairsByByte(const ByteClasses& first, const ByteClasses& second,
                              const unsigned char* text, std::size_t from, std::size_t size) {
  std::size_t p = from;
  while (p + 1 < size && !(first.mayHold(text[p]) && second.mayHold(text[p + 1]))) ++p;
  return p + 1 < size ? p : size - 1;
}

#if defined(TRELVO2_HAVE_SSSE3_SCREEN)
// Bit k set when byte k of bytes may be in the set whose tables are low and high.
__attribute__((target("ssse3"))) int heldBits(__m128i bytes, __m128i low, __m128i high) {
  const __m128i halves = _mm_set1_epi8(0x0F);
  const __m128i l = _mm_shuffle_epi8(low, _mm_and_si128(bytes, halves));
  const __m128i h = _mm_shuffle_epi8(high, _mm_and_si128(_mm_srli_epi16(bytes, 4), halves));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(l, h), _mm_setzero_si128())) ^ 0xFFFF;
}

// The tables are in registers and sixteen places are looked at with two shuffles a byte set.
// Moves p to the first place that passes (true), or to where fewer than 17 bytes are left.
__attribute__((target("ssse3"))) bool screenPairsBySixteen(
    const std::uint8_t* firstLow, const std::uint8_t* firstHigh, const std::uint8_t* secondLow,
    const std::uint8_t* secondHigh, const unsigned char* text, std::size_t& p, std::size_t size) {
  const __m128i fLow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(firstLow));
  const __m128i fHigh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(firstHigh));
  const __m128i sLow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(secondLow));
  const __m128i sHigh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(secondHigh));
  for (; p + 17 <= size; p += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + p + 1));
    const int hits = heldBits(here, fLow, fHigh) & heldBits(next, sLow, sHigh);
    if (hits != 0) {
      p += static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
      return true;
    }
  }
  return false;
}

// The same 32 places a step with AVX2, whose shuffle looks up each half of its register in the
// same sixteen-entry table.
__attribute__((target("avx2"))) unsigned heldBits(__m256i bytes, __m256i low, __m256i high) {
  const __m256i halves = _mm256_set1_epi8(0x0F);
  const __m256i l = _mm256_shuffle_epi8(low, _mm256_and_si256(bytes, halves));
  const __m256i h =
      _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), halves));
  return ~static_cast<unsigned>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(l, h), _mm256_setzero_si256())));
}

__attribute__((target("avx2"))) __m256i tableInBothHalves(const std::uint8_t* table) {
  return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)));
}

// Moves p to the first place that passes (true), or to where fewer than 33 bytes are left.
__attribute__((target("avx2"))) bool screenPairsByThirtyTwo(
    const std::uint8_t* firstLow, const std::uint8_t* firstHigh, const std::uint8_t* secondLow,
    const std::uint8_t* secondHigh, const unsigned char* text, std::size_t& p, std::size_t size) {
  const __m256i fLow = tableInBothHalves(firstLow);
  const __m256i fHigh = tableInBothHalves(firstHigh);
  const __m256i sLow = tableInBothHalves(secondLow);
  const __m256i sHigh = tableInBothHalves(secondHigh);
  for (; p + 33 <= size; p += 32) {
    const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + p));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + p + 1));
    const unsigned hits = heldBits(here, fLow, fHigh) & heldBits(next, sLow, sHigh);
    if (hits != 0) {
      p += static_cast<std::size_t>(std::countr_zero(hits));
      return true;
    }
  }
  return false;
}
#endif

}  // namespace

std::size_t ByteClasses::screenPairs(const ByteClasses& first, const ByteClasses& second,
                                     const unsigned char* text, std::size_t from,
                                     std::size_t size) {
#if defined(TRELVO2_HAVE_SSSE3_SCREEN)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  // Many places at a time up to a place that passes or the last few, then byte by byte.
  const std::uint8_t* tables[] = {first.low_.data(), first.high_.data(), second.low_.data(),
                                  second.high_.data()};
  if (avx2 && screenPairsByThirtyTwo(tables[0], tables[1], tables[2], tables[3], text, from, size))
    return from;
  if (ssse3 && screenPairsBySixteen(tables[0], tables[1], tables[2], tables[3], text, from, size))
    return from;
#endif
  return screenPairsByByte(first, second, text, from, size);
}

}  // namespace trelvo2
