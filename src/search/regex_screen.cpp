#include "search/regex_screen.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "core/line_list.h"
#include "core/sjis.h"

namespace trelvo2 {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The first place at or after from, below n - 1, that holds 0x82 before a byte from 0x4F to
// 0x9A, the places of the full-width letters and digits; n - 1 (or from) when there is none.
std::size_t screenWide(const unsigned char* p, std::size_t from, std::size_t n) {
  static_assert(std::endian::native == std::endian::little, "lanes are read lowest first");
  using Block = unsigned char __attribute__((vector_size(16)));
  std::size_t at = from;
  for (; at + 17 <= n; at += 16) {
    Block lead;
    Block trail;
    std::memcpy(&lead, p + at, 16);
    std::memcpy(&trail, p + at + 1, 16);
    const auto hits = (lead == 0x82) & (trail >= 0x4F) & (trail <= 0x9A);
    std::uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    if (halves[0] != 0) return at + static_cast<std::size_t>(std::countr_zero(halves[0])) / 8;
    if (halves[1] != 0) return at + 8 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 8;
  }
  for (; at + 1 < n; ++at) {
    if (p[at] == 0x82 && p[at + 1] >= 0x4F && p[at + 1] <= 0x9A) return at;
  }
  return at;
}

bool isAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Folded, katakana of either width and their marks meet in the full-width ones, and row 1 holds
// the full-width forms of the half-width punctuation: the screen knows only the ASCII characters
// (their other width is screened apart), hiragana and kanji.
bool standsAlone(std::string_view ch, bool fold) {
  if (!fold) return true;
  const auto lead = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1) return lead < 0x80;
  const auto trail = static_cast<unsigned char>(ch[1]);
  return (lead == 0x82 && trail >= 0x9F) || (lead >= 0x88 && lead <= 0x9F) || lead >= 0xE0;
}

// Escapes of one letter that match a character class or nothing: they end a run.
bool isClassOrAnchorEscape(char c) {
  return std::strchr("dDwWsShHbBAzZGntrfvae", c) != nullptr;
}

// The reading stops with nothing sure as soon as the pattern holds what it does not follow.
struct Reader {
  Reader(std::string_view pattern, bool folded) : p(pattern), fold(folded) {}

  std::string_view p;
  std::size_t i = 0;
  bool fold;
  bool unsure = false;
  std::string run;
  std::string best;

  void endRun() {
    if (run.size() > best.size()) best = run;
    run.clear();
  }

  // Past a character class that starts at i ('['), nested classes and escapes included.
  void skipClass() {
    std::size_t j = i + 1;
    if (j < p.size() && p[j] == '^') ++j;
    if (j < p.size() && p[j] == ']') {
      unsure = true;
      return;
    }
    int depth = 1;
    while (j < p.size() && depth > 0) {
      if (p[j] == '\\') {
        ++j;
      } else if (p[j] == '[') {
        ++depth;
      } else if (p[j] == ']') {
        --depth;
      }
      if (j < p.size()) j += sjis::charLength(p, j);
    }
    if (depth > 0) unsure = true;
    i = j;
  }

  // Past a group that starts at i ('('), with the groups and classes inside it. A group that
  // sets options for the rest of the pattern makes the reading unsure.
  void skipGroup() {
    std::size_t j = i + 1;
    if (j < p.size() && p[j] == '?') {
      std::size_t k = j + 1;
      while (k < p.size() &&
             (std::isalpha(static_cast<unsigned char>(p[k])) || p[k] == '-' || p[k] == '^')) {
        ++k;
      }
      if (k > j + 1 && k < p.size() && p[k] == ')') {
        unsure = true;
        return;
      }
    }
    int depth = 1;
    while (j < p.size() && depth > 0) {
      if (p[j] == '\\') {
        ++j;
        if (j < p.size()) j += sjis::charLength(p, j);
      } else if (p[j] == '[') {
        i = j;
        skipClass();
        if (unsure) return;
        j = i;
      } else {
        if (p[j] == '(') ++depth;
        if (p[j] == ')') --depth;
        j += sjis::charLength(p, j);
      }
    }
    if (depth > 0) unsure = true;
    i = j;
  }

  // Whether an interval {n}, {n,}, {,m} or {n,m} starts at i; any other brace is a character.
  bool isInterval() const {
    std::size_t j = i + 1;
    bool digits = false;
    bool comma = false;
    for (; j < p.size() && p[j] != '}'; ++j) {
      if (p[j] == ',' && !comma) {
        comma = true;
      } else if (p[j] >= '0' && p[j] <= '9') {
        digits = true;
      } else {
        return false;
      }
    }
    return j < p.size() && digits;
  }

  // Past the quantifier at i, if any, with its lazy or possessive mark; what it repeats may
  // occur no time at all unless it is "+".
  enum class Quantifier { None, AtLeastOnce, Any };
  Quantifier skipQuantifier() {
    if (i >= p.size()) return Quantifier::None;
    Quantifier q;
    if (p[i] == '+') {
      q = Quantifier::AtLeastOnce;
      ++i;
    } else if (p[i] == '*' || p[i] == '?') {
      q = Quantifier::Any;
      ++i;
    } else if (p[i] == '{' && isInterval()) {
      q = Quantifier::Any;
      i = p.find('}', i) + 1;
    } else {
      return Quantifier::None;
    }
    if (i < p.size() && (p[i] == '?' || p[i] == '+')) ++i;
    return q;
  }

  // After an atom that is not a plain character.
  void atomEnded() {
    endRun();
    skipQuantifier();
  }

  void literal(std::string_view ch) {
    if (!standsAlone(ch, fold)) {
      atomEnded();
      return;
    }
    const std::size_t before = run.size();
    run.append(ch);
    switch (skipQuantifier()) {
      case Quantifier::None:
        break;
      case Quantifier::AtLeastOnce:
        endRun();
        break;
      case Quantifier::Any:
        run.resize(before);
        endRun();
        break;
    }
  }

  std::string read() {
    while (i < p.size() && !unsure) {
      const std::size_t len = sjis::charLength(p, i);
      const char c = p[i];
      if (len == 2) {
        const std::string_view ch = p.substr(i, 2);
        i += 2;
        literal(ch);
      } else if (c == '\\') {
        if (i + 1 >= p.size() || sjis::charLength(p, i + 1) != 1) return {};
        const auto e = static_cast<unsigned char>(p[i + 1]);
        i += 2;
        if (e < 0x80 && !isAsciiAlnum(e) && e >= 0x20) {
          literal(p.substr(i - 1, 1));
        } else if (isClassOrAnchorEscape(static_cast<char>(e))) {
          atomEnded();
        } else {
          return {};
        }
      } else if (c == '[') {
        skipClass();
        atomEnded();
      } else if (c == '(') {
        skipGroup();
        atomEnded();
      } else if (c == '|' || c == ')' || c == '*' || c == '+' || c == '?') {
        return {};
      } else if (c == '.' || c == '^' || c == '$') {
        ++i;
        atomEnded();
      } else {
        ++i;
        literal(p.substr(i - 1, 1));
      }
    }
    if (unsure) return {};
    endRun();
    return best;
  }
};

}  // namespace

std::string requiredBytes(std::string_view pattern, bool fold) {
  return Reader(pattern, fold).read();
}

bool isPlainLiteral(std::string_view pattern) {
  if (pattern.empty()) return false;
  for (std::size_t i = 0; i < pattern.size();) {
    const auto c = static_cast<unsigned char>(pattern[i]);
    if (sjis::charLength(pattern, i) == 2) {
      i += 2;
      continue;
    }
    const bool ascii = c >= 0x20 && c < 0x7F && !std::strchr("\\^$.|?*+()[]{}", c);
    if (!ascii && !(c >= 0xA1 && c <= 0xDF)) return false;
    ++i;
  }
  return true;
}

CandidateLines::CandidateLines(std::string_view text, const Regex& regex)
    : text_(text),
      all_(regex.requiredBytes().empty()),
      fold_(regex.folds()),
      search_(text, regex.requiredBytes(), fold_ ? CaseMode::Ignore : CaseMode::Sensitive) {
  if (!fold_) return;
  // Full-width 0-9 are 0x82 0x4F-0x58, A-Z 0x82 0x60-0x79 and a-z 0x82 0x81-0x9A.
  const std::string_view required = regex.requiredBytes();
  for (std::size_t i = 0; i < required.size(); i += sjis::charLength(required, i)) {
    const auto c = static_cast<unsigned char>(required[i]);
    if (sjis::charLength(required, i) != 1 || !isAsciiAlnum(c)) continue;
    if (c <= '9') {
      wideTrails_[0x4F + (c - '0')] = true;
    } else {
      const int letter = std::tolower(c) - 'a';
      wideTrails_[0x60 + letter] = true;
      wideTrails_[0x81 + letter] = true;
    }
    anyWide_ = true;
  }
}

// A byte 0x82 with one of the second bytes wanted, wherever it stands: a pair found across two
// characters only adds a candidate. Blocks of 16 places are passed over at once while none holds
// 0x82 before a byte up to 0x9A, which leaves out the hiragana that share the first byte.
std::size_t CandidateLines::nextWide(std::size_t from) {
  if (!anyWide_) return npos;
  if (wideKnown_ && from >= wideFrom_ && from <= wide_) return wide_;
  const auto* p = reinterpret_cast<const unsigned char*>(text_.data());
  const std::size_t n = text_.size();
  std::size_t at = from;
  const auto wanted = [&](std::size_t i) { return p[i] == 0x82 && wideTrails_[p[i + 1]]; };
  for (;;) {
    at = screenWide(p, at, n);
    if (at + 1 >= n || wanted(at)) break;
    ++at;
  }
  if (at + 1 >= n) at = npos;
  wideFrom_ = from;
  wide_ = at;
  wideKnown_ = true;
  return at;
}

std::size_t CandidateLines::next(std::size_t start) {
  found_ = npos;
  if (all_) return start;
  const std::size_t required = search_.next(start);
  const std::size_t hit = fold_ ? std::min(required, nextWide(start)) : required;
  if (hit == npos) return text_.size();
  if (hit == required) found_ = required;
  // Back to the start of the line the bytes were found in.
  return crLfLineStart(text_, start, hit);
}

}  // namespace trelvo2
