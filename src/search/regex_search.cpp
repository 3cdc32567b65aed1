#include "search/regex_search.h"

#include <oniguruma.h>

#include <algorithm>

#include "codes/character_widths.h"
#include "core/error.h"
#include "core/sjis.h"
#include "search/regex_screen.h"

namespace trelvo2 {
namespace {

// Backtracking steps allowed to one match attempt and to one search over a line: enough for
// any sensible pattern, and reached in well under a second by one that backtracks without end.
constexpr unsigned long kRetriesInMatch = 10'000'000;
constexpr unsigned long kRetriesInSearch = 20'000'000;

void initialiseOnce() {
  static const bool done = [] {
    OnigEncoding encodings[] = {ONIG_ENCODING_SJIS};
    return onig_initialize(encodings, 1) == ONIG_NORMAL;
  }();
  if (!done) throw Error("正規表現の照合を始められません");
}

std::string engineReason(int code, OnigErrorInfo* info) {
  OnigUChar text[ONIG_MAX_ERROR_MESSAGE_LEN];
  const int length =
      info ? onig_error_code_to_str(text, code, info) : onig_error_code_to_str(text, code);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

const OnigUChar* bytesOf(std::string_view s) {
  return reinterpret_cast<const OnigUChar*>(s.data());
}

// Bytes with no byte above 0x7F have no width to fold.
bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

RegexReplacement::RegexReplacement(std::string_view text) {
  auto addBytes = [&](std::string_view bytes) {
    if (pieces_.empty() || pieces_.back().group >= 0) pieces_.push_back({});
    pieces_.back().bytes.append(bytes);
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (sjis::charLength(text, i) == 2) {
      addBytes(text.substr(i, 2));
      i += 2;
    } else if (c == '&') {
      pieces_.push_back({.bytes = {}, .group = 0});
      ++i;
    } else if (c == '\\' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
      pieces_.push_back({.bytes = {}, .group = text[i + 1] - '0'});
      i += 2;
    } else if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '&' || text[i + 1] == '\\')) {
      addBytes(text.substr(i + 1, 1));
      i += 2;
    } else {
      addBytes(text.substr(i, 1));
      ++i;
    }
  }
}

struct Regex::Engine {
  OnigRegex regex = nullptr;
  OnigRegion* region = nullptr;
  OnigMatchParam* param = nullptr;
  std::string folded;                // the line last folded
  std::vector<std::size_t> origins;  // where each folded byte came from
  bool isFolded = false;             // whether the line last prepared was folded

  // The bytes matched for line: the line itself, or its folded form with its origins.
  std::string_view prepare(std::string_view line, bool fold) {
    isFolded = fold && !isAscii(line);
    if (!isFolded) return line;
    folded = foldWidths(line, &origins);
    return folded;
  }
  // A place in the subject prepared last as a place in its line.
  std::size_t origin(long at) const {
    return isFolded ? origins[static_cast<std::size_t>(at)] : static_cast<std::size_t>(at);
  }
  // A place in the line as the first place of the subject at or after it.
  std::size_t inSubject(std::size_t at) const {
    if (!isFolded) return at;
    return static_cast<std::size_t>(std::lower_bound(origins.begin(), origins.end(), at) -
                                    origins.begin());
  }
  void appendGroups(std::string_view line, const RegexReplacement& replacement,
                    std::string& out) const {
    for (const RegexReplacement::Piece& piece : replacement.pieces()) {
      if (piece.group < 0) {
        out.append(piece.bytes);
      } else if (piece.group < region->num_regs && region->beg[piece.group] >= 0) {
        const std::size_t a = origin(region->beg[piece.group]);
        out.append(line.substr(a, origin(region->end[piece.group]) - a));
      }
    }
  }

  ~Engine() {
    if (param) onig_free_match_param(param);
    if (region) onig_region_free(region, 1);
    if (regex) onig_free(regex);
  }

  // The start of the first match in subject at or after from, with the region filled; -1 when
  // there is none.
  // With downTo given, the search goes backward from from to it.
  long search(std::string_view subject, std::size_t from,
              std::optional<std::size_t> downTo = std::nullopt) {
    const OnigUChar* start = bytesOf(subject);
    const OnigUChar* end = start + subject.size();
    const OnigUChar* range = downTo ? start + *downTo : end;
    const int r = onig_search_with_param(regex, start, end, start + from, range, region,
                                         ONIG_OPTION_NONE, param);
    if (r >= 0) return r;
    if (r == ONIG_MISMATCH) return -1;
    if (r == ONIGERR_RETRY_LIMIT_IN_MATCH_OVER || r == ONIGERR_RETRY_LIMIT_IN_SEARCH_OVER ||
        r == ONIGERR_MATCH_STACK_LIMIT_OVER) {
      throw Error(std::string(kRegexTooComplex));
    }
    throw Error(engineReason(r, nullptr));
  }
};

Regex::Regex(std::string_view pattern, bool fold) : engine_(new Engine), fold_(fold) {
  initialiseOnce();
  const std::string source = fold ? foldWidths(pattern) : std::string(pattern);
  OnigErrorInfo info;
  const int r = onig_new(&engine_->regex, bytesOf(source), bytesOf(source) + source.size(),
                         fold ? ONIG_OPTION_IGNORECASE : ONIG_OPTION_NONE, ONIG_ENCODING_SJIS,
                         ONIG_SYNTAX_RUBY, &info);
  if (r != ONIG_NORMAL) {
    engine_->regex = nullptr;
    throw InputError(std::string(kRegexSyntaxError) + engineReason(r, &info));
  }
  engine_->region = onig_region_new();
  engine_->param = onig_new_match_param();
  if (!engine_->region || !engine_->param) throw std::bad_alloc();
  onig_initialize_match_param(engine_->param);
  onig_set_retry_limit_in_match_of_match_param(engine_->param, kRetriesInMatch);
  onig_set_retry_limit_in_search_of_match_param(engine_->param, kRetriesInSearch);
  required_ = trelvo2::requiredBytes(source, fold);
  if (isPlainLiteral(source) && (!fold || isAscii(source))) literal_ = source;
}

Regex::~Regex() = default;

bool Regex::matchesLine(std::string_view line) const {
  if (!fold_ || isAscii(line)) return engine_->search(line, 0) >= 0;
  engine_->folded = foldWidths(line);
  return engine_->search(engine_->folded, 0) >= 0;
}

std::optional<Regex::Match> Regex::firstMatchFrom(std::string_view line, std::size_t from) const {
  Engine& e = *engine_;
  const std::string_view subject = e.prepare(line, fold_);
  const std::size_t at = e.inSubject(from);
  if (at > subject.size() || e.search(subject, at) < 0) return std::nullopt;
  return Match{e.origin(e.region->beg[0]), e.origin(e.region->end[0])};
}

std::optional<Regex::Match> Regex::lastMatchBefore(std::string_view line,
                                                   std::size_t before) const {
  Engine& e = *engine_;
  const std::string_view subject = e.prepare(line, fold_);
  const std::size_t limit = e.inSubject(before);
  // The backward search starts at the last character start below the limit.
  std::optional<std::size_t> last;
  for (std::size_t i = 0; i < limit && i <= subject.size();
       i += i < subject.size() ? sjis::charLength(subject, i) : 1) {
    last = i;
  }
  if (!last || e.search(subject, *last, 0) < 0) return std::nullopt;
  return Match{e.origin(e.region->beg[0]), e.origin(e.region->end[0])};
}

void Regex::appendReplacement(std::string_view line, const RegexReplacement& replacement,
                              std::string& out) const {
  engine_->appendGroups(line, replacement, out);
}

std::size_t Regex::replaceLine(std::string_view line, const RegexReplacement& replacement,
                               std::string& out, std::size_t* lastEnd) const {
  Engine& e = *engine_;
  const std::string_view subject = e.prepare(line, fold_);
  std::size_t count = 0;
  std::size_t copied = 0;  // the line is in out up to here
  for (std::size_t from = 0; from <= subject.size();) {
    if (e.search(subject, from) < 0) break;
    const long begin = e.region->beg[0];
    const long end = e.region->end[0];
    out.append(line.substr(copied, e.origin(begin) - copied));
    e.appendGroups(line, replacement, out);
    ++count;
    if (lastEnd) *lastEnd = out.size();
    copied = e.origin(end);
    from = static_cast<std::size_t>(end);
    if (begin == end) {
      if (from == subject.size()) break;
      from += sjis::charLength(subject, from);
      const std::size_t next = e.origin(static_cast<long>(from));
      out.append(line.substr(copied, next - copied));
      copied = next;
    }
  }
  out.append(line.substr(copied));
  return count;
}

}  // namespace trelvo2
