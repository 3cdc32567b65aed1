#include "core/byte_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TRELVO2_HAVE_AVX2_SCREEN 1
#endif

namespace trelvo2 {
namespace {

constexpr std::size_t kBlock = 16;
// The least number of bytes upper-cased beyond a window at a time.
constexpr std::size_t kMinStretch = 256;
using Block = unsigned char __attribute__((vector_size(kBlock)));
using Mask = decltype(std::declval<Block>() == std::declval<Block>());  // lanes of 0 or all ones

static_assert(std::endian::native == std::endian::little, "block masks are read lowest lane first");

Block load(const char* p) {
  Block v;
  std::memcpy(&v, p, kBlock);
  return v;
}

// All ones in each lane that holds one of the two values.
Mask eitherOf(Block v, unsigned char a, unsigned char b) {
  return (v == a) | (v == b);
}

#if !defined(__SSE2__)
// Bit k set for each lane k of all ones among 8 lanes of a mask.
std::uint32_t laneBits(std::uint64_t half) {
  return static_cast<std::uint32_t>(((half & 0x0101010101010101u) * 0x0102040810204080u) >> 56);
}
#endif

#if defined(TRELVO2_HAVE_AVX2_SCREEN)
// The screen 32 start positions a step: moves p to the first place before end whose first byte
// is a or b and whose byte at p + last is c or d (true), or else to where fewer than 32
// positions are left (false).
__attribute__((target("avx2"))) bool screenUpByThirtyTwo(const char* text, std::size_t& p,
                                                         std::size_t end, std::size_t last,
                                                         unsigned char a, unsigned char b,
                                                         unsigned char c, unsigned char d) {
  const __m256i va = _mm256_set1_epi8(static_cast<char>(a));
  const __m256i vb = _mm256_set1_epi8(static_cast<char>(b));
  const __m256i vc = _mm256_set1_epi8(static_cast<char>(c));
  const __m256i vd = _mm256_set1_epi8(static_cast<char>(d));
  for (; p + 32 <= end; p += 32) {
    const __m256i f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + p));
    const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + p + last));
    const __m256i hits =
        _mm256_and_si256(_mm256_or_si256(_mm256_cmpeq_epi8(f, va), _mm256_cmpeq_epi8(f, vb)),
                         _mm256_or_si256(_mm256_cmpeq_epi8(l, vc), _mm256_cmpeq_epi8(l, vd)));
    if (const auto bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(hits)); bits != 0) {
      p += static_cast<std::size_t>(std::countr_zero(bits));
      return true;
    }
  }
  return false;
}
#endif

}  // namespace

ByteSearch::ByteSearch(std::string_view text, std::string_view pattern, CaseMode mode)
    : text_(text),
      pattern_(mode == CaseMode::Ignore ? sjis::toUpper(pattern) : std::string(pattern)),
      ignoreCase_(mode == CaseMode::Ignore),
      upper_(text),
      forward_(pattern_) {
  if (pattern_.empty()) return;
  // Upper-casing turns one-byte a-z into A-Z and the trail bytes 0x81-0x9A of full-width a-z
  // into 0x60-0x79.
  const auto either = [&](char c) {
    const auto u = static_cast<unsigned char>(c);
    if (ignoreCase_ && u >= 'A' && u <= 'Z') return Either{u, static_cast<unsigned char>(u + 0x20)};
    if (ignoreCase_ && u >= 0x60 && u <= 0x79)
      return Either{u, static_cast<unsigned char>(u + 0x21)};
    return Either{u, u};
  };
  first_ = either(pattern_.front());
  last_ = either(pattern_.back());
}

unsigned char ByteSearch::at(std::size_t p) {
  return ignoreCase_ ? upper_.at(p) : static_cast<unsigned char>(text_[p]);
}

bool ByteSearch::mayMatchAt(std::size_t p) const {
  return first_.has(static_cast<unsigned char>(text_[p])) &&
         last_.has(static_cast<unsigned char>(text_[p + pattern_.size() - 1]));
}

std::uint32_t ByteSearch::candidates(std::size_t p) const {
  const char* t = text_.data() + p;
  const Mask hits = eitherOf(load(t), first_.a, first_.b) &
                    eitherOf(load(t + pattern_.size() - 1), last_.a, last_.b);
#if defined(__SSE2__)
  return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(hits)));
#else
  std::uint64_t words[kBlock / 8];
  std::memcpy(words, &hits, sizeof words);
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kBlock / 8; ++i) bits |= laneBits(words[i]) << (8 * i);
  return bits;
#endif
}

std::size_t ByteSearch::screenUp(std::size_t p, std::size_t end) const {
#if defined(TRELVO2_HAVE_AVX2_SCREEN)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2 && screenUpByThirtyTwo(text_.data(), p, end, pattern_.size() - 1, first_.a, first_.b,
                                  last_.a, last_.b)) {
    return p;
  }
#endif
  for (; p + kBlock <= end; p += kBlock) {
    if (const std::uint32_t bits = candidates(p); bits != 0) {
      return p + static_cast<std::size_t>(std::countr_zero(bits));
    }
  }
  for (; p < end; ++p) {
    if (mayMatchAt(p)) return p;
  }
  return end;
}

std::size_t ByteSearch::screenDown(std::size_t p) const {
  std::size_t stop = p + 1;  // past the positions left
  for (; stop >= kBlock; stop -= kBlock) {
    if (const std::uint32_t bits = candidates(stop - kBlock); bits != 0) {
      return stop - kBlock + static_cast<std::size_t>(std::bit_width(bits) - 1);
    }
  }
  while (stop > 0) {
    --stop;
    if (mayMatchAt(stop)) return stop;
  }
  return npos;
}

const unsigned char* ByteSearch::foldedWindow(std::size_t p, bool ahead) {
  const std::size_t m = pattern_.size();
  if (p < foldedStart_ || p + m > foldedStart_ + folded_.size()) {
    // A stretch of at least twice the pattern is made each time, and the next one is needed
    // only once the window has moved past most of it: each text byte is upper-cased a few
    // times at most.
    const std::size_t stretch = m + std::max(m, kMinStretch);
    const std::size_t from = ahead ? p : (p + m > stretch ? p + m - stretch : 0);
    const std::size_t to = std::min(text_.size(), from + stretch);
    folded_.resize(to - from);
    upper_.copyTo(from, to - from, folded_.data());
    foldedStart_ = from;
  }
  return reinterpret_cast<const unsigned char*>(folded_.data()) + (p - foldedStart_);
}

// The screen passes over the positions whose first or last byte differs; the two-way attempts
// decide the rest. While an attempt carries matched bytes over to the next window, that window
// is tried as it comes.
std::size_t ByteSearch::next(std::size_t from) {
  const std::size_t m = pattern_.size();
  if (m == 0 || m > text_.size()) return npos;
  const std::size_t end = text_.size() - m + 1;  // past the last start position
  std::size_t pos = from;
  std::size_t memory = 0;
  if (down_.found != npos && from > down_.found && from <= down_.pos) {
    pos = down_.pos;
    memory = down_.memory;
  }
  while (pos < end) {
    if (memory == 0) {
      pos = screenUp(pos, end);
      if (pos == end) break;
    }
    const auto* w = reinterpret_cast<const unsigned char*>(text_.data()) + pos;
    const TwoWay::Step step =
        ignoreCase_
            ? forward_.attempt([&](std::size_t i) { return foldedAt(pos, pos + i, true); }, memory)
            : forward_.attempt([w](std::size_t i) { return w[i]; }, memory);
    if (step.match) {
      down_ = {pos, pos + step.shift, memory};
      return pos;
    }
    pos += step.shift;
  }
  down_ = {};
  return npos;
}

// The same on the reversed text with the reversed pattern: window byte i is the byte m - 1 - i
// of the text from the start position on.
std::size_t ByteSearch::prev(std::size_t last) {
  const std::size_t m = pattern_.size();
  if (m == 0 || m > text_.size()) return npos;
  if (!backward_) backward_.emplace(std::string(pattern_.rbegin(), pattern_.rend()));
  std::size_t pos = std::min(last, text_.size() - m);
  std::size_t memory = 0;
  if (up_.found != npos && last < up_.found && last >= up_.pos) {
    pos = up_.pos;
    memory = up_.memory;
  }
  for (;;) {
    if (memory == 0) {
      pos = screenDown(pos);
      if (pos == npos) break;
    }
    const auto* w = reinterpret_cast<const unsigned char*>(text_.data()) + pos;
    const TwoWay::Step step =
        ignoreCase_
            ? backward_->attempt(
                  [&](std::size_t i) { return foldedAt(pos, pos + m - 1 - i, false); }, memory)
            : backward_->attempt([w, m](std::size_t i) { return w[m - 1 - i]; }, memory);
    if (step.match) {
      up_ = {pos, pos >= step.shift ? pos - step.shift : npos, memory};
      return pos;
    }
    if (pos < step.shift) break;
    pos -= step.shift;
  }
  up_ = {};
  return npos;
}

}  // namespace trelvo2
