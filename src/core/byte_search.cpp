#include "core/byte_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trelvo2 {
namespace {

constexpr std::size_t kBlock = 16;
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

}  // namespace

ByteSearch::ByteSearch(std::string_view text, std::string_view pattern, CaseMode mode)
    : text_(text),
      pattern_(mode == CaseMode::Ignore ? sjis::toUpper(pattern) : std::string(pattern)),
      ignoreCase_(mode == CaseMode::Ignore),
      upper_(text) {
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

bool ByteSearch::matchesAt(std::size_t p) {
  if (!ignoreCase_) return std::memcmp(text_.data() + p, pattern_.data(), pattern_.size()) == 0;
  // A byte below 0x80 never leads a character, so in a run of them each one after the first
  // begins a character and upper-cases alone; the first one's case hangs on whether a character
  // begins there only when it is a small letter. Other runs take the full rule.
  const auto* t = reinterpret_cast<const unsigned char*>(text_.data()) + p;
  const auto* u = reinterpret_cast<const unsigned char*>(pattern_.data());
  const auto upper = [](unsigned char b) {
    return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 0x20) : b;
  };
  if (t[0] >= 0x80) return upper_.equalAt(p, pattern_);
  for (std::size_t i = 1; i < pattern_.size(); ++i) {
    if (t[i] >= 0x80) return upper_.equalAt(p, pattern_);
    if (upper(t[i]) != u[i]) return false;
  }
  return t[0] == u[0] || (upper(t[0]) == u[0] && upper_.isCharStart(p));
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

// Blocks of 16 start positions are screened by their first and last bytes at once; the
// positions that pass are compared in full.
std::size_t ByteSearch::next(std::size_t from) {
  const std::size_t m = pattern_.size();
  if (m == 0 || m > text_.size()) return npos;
  const std::size_t end = text_.size() - m + 1;  // past the last start position
  std::size_t p = from;
  for (; p + kBlock <= end; p += kBlock) {
    for (std::uint32_t bits = candidates(p); bits != 0; bits &= bits - 1) {
      const std::size_t at = p + static_cast<std::size_t>(std::countr_zero(bits));
      if (matchesAt(at)) return at;
    }
  }
  for (; p < end; ++p) {
    if (mayMatchAt(p) && matchesAt(p)) return p;
  }
  return npos;
}

std::size_t ByteSearch::prev(std::size_t last) {
  const std::size_t m = pattern_.size();
  if (m == 0 || m > text_.size()) return npos;
  std::size_t end = std::min(last, text_.size() - m) + 1;  // past the last start position
  for (; end >= kBlock; end -= kBlock) {
    const std::size_t p = end - kBlock;
    for (std::uint32_t bits = candidates(p); bits != 0;) {
      const int lane = std::bit_width(bits) - 1;
      const std::size_t at = p + static_cast<std::size_t>(lane);
      if (matchesAt(at)) return at;
      bits &= ~(1u << lane);
    }
  }
  while (end > 0) {
    --end;
    if (mayMatchAt(end) && matchesAt(end)) return end;
  }
  return npos;
}

}  // namespace trelvo2
