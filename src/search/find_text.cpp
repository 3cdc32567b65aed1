#include "search/find_text.h"

#include <cstring>

#include "core/session.h"
#include "core/sjis.h"
#include "core/text_buffer.h"

namespace trelvo2 {
namespace {

// One scan of start positions: pos moves by step while count says how many are left to try.
class Scan {
 public:
  Scan(std::string_view text, Pos pos, int step, Pos count)
      : text_(text), pos_(pos), step_(step), count_(count) {}

  Pos pos() const { return pos_; }
  Pos count() const { return count_; }
  void advance() {
    pos_ += step_;
    --count_;
  }

  // Places outside the text count as word breaks.
  bool breakAt(Pos p) const {
    return p < 0 || p >= static_cast<Pos>(text_.size()) ||
           isWordBreakByte(static_cast<unsigned char>(text_[static_cast<std::size_t>(p)]));
  }

  // `SkipToWordStart`: moves to the next start of a word in the scan's direction; false when
  // none is left.
  bool skipToWordStart() {
    if (step_ > 0) {
      while (count_ > 0 && !breakAt(pos_)) advance();
      while (count_ > 0 && breakAt(pos_)) advance();
      return count_ > 0;
    }
    while (count_ > 0 && breakAt(pos_)) advance();
    while (count_ > 0 && !breakAt(pos_)) advance();
    if (count_ <= 0) return false;
    if (breakAt(pos_)) {
      ++pos_;
      ++count_;
    }
    return true;
  }

  bool matchesAt(std::string_view find) const {
    const auto at = static_cast<std::size_t>(pos_);
    return at + find.size() <= text_.size() &&
           std::memcmp(text_.data() + at, find.data(), find.size()) == 0;
  }

 private:
  std::string_view text_;
  Pos pos_;
  int step_;
  Pos count_;
};

std::optional<Range> found(std::size_t at, std::string_view find) {
  if (at == std::string_view::npos) return std::nullopt;
  return Range{static_cast<Pos>(at), static_cast<Pos>(find.size())};
}

}  // namespace

std::optional<Range> searchBytes(std::string_view find, std::string_view text,
                                 const FindOptions& options, Range selection) {
  const auto size = static_cast<Pos>(text.size());
  if (find.empty() || selection.start < 0 || selection.end() > size) return std::nullopt;
  // Without the word rule the first full match in the scan's direction is the answer, which
  // the library finds without a byte-by-byte loop.
  if (!options.wholeWord) {
    if (options.down)
      return found(text.find(find, static_cast<std::size_t>(selection.end())), find);
    if (selection.start == 0) return std::nullopt;
    return found(text.rfind(find, static_cast<std::size_t>(selection.start - 1)), find);
  }
  Scan scan = options.down ? Scan(text, selection.end(), 1, size - selection.end())
                           : Scan(text, selection.start - 1, -1, selection.start);
  if (scan.count() <= 0) return std::nullopt;
  for (;;) {
    if (!scan.skipToWordStart()) return std::nullopt;
    if (scan.matchesAt(find) && scan.breakAt(scan.pos() + static_cast<Pos>(find.size()))) {
      return Range{scan.pos(), static_cast<Pos>(find.size())};
    }
    scan.advance();
    if (scan.count() <= 0) return std::nullopt;
  }
}

std::optional<Range> SearchInText(const FindState& state, std::string_view text, Range selection) {
  const FindOptions options{state.down, state.wholeWord};
  if (state.matchCase) return searchBytes(state.text, text, options, selection);
  return searchBytes(sjis::toUpper(state.text), sjis::toUpper(text), options, selection);
}

std::string_view UpperCasedText::of(const TextBuffer& doc) {
  if (doc_ != &doc || revision_ != doc.Revision()) {
    upper_ = sjis::toUpper(doc.Text());
    doc_ = &doc;
    revision_ = doc.Revision();
  }
  return upper_;
}

std::optional<Range> findInDocument(const FindState& state, const TextBuffer& doc,
                                    UpperCasedText& cache) {
  const FindOptions options{state.down, state.wholeWord};
  if (state.matchCase) return searchBytes(state.text, doc.Text(), options, doc.Selection());
  return searchBytes(sjis::toUpper(state.text), cache.of(doc), options, doc.Selection());
}

}  // namespace trelvo2
