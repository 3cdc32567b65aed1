#include "commands/html/html_scan.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace trelvo2::commands {
namespace {

constexpr std::string_view kRule =
    "------------------------------------------------------------\r\n";
constexpr std::string_view kListMark = "\x81\x45";  // "・"
constexpr std::string_view kOrderedMark = "#.";
constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";
constexpr std::string_view kLineBreak = "\r\n";

// Room kept in front of the buffer, so that the rule can be put before the text that follows
// its tag without moving that text: a tag never starts inside it.
constexpr std::size_t kSlack = 64;
static_assert(kRule.size() == 62 && kSlack >= kRule.size());
// The buffer's dead bytes are given back once there are more of them than live ones.
constexpr std::size_t kReclaimAt = 1 << 16;

enum class Tag { Plain, Break, ListItem, OrderedList, Rule, PreOn, PreOff };

constexpr std::array<std::string_view, 13> kBreakNames = {
    "BR", "P",           "/P",     "/TR",      "/TD", "LI",     "/DL",
    "OL", "/BLOCKQUOTE", "/TITLE", "/ADDRESS", "FN",  "/CENTER"};
constexpr std::size_t kLongestName = 11;  // "/BLOCKQUOTE"

// The text between the brackets, attributes included, compared with only a-z upper-cased.
Tag classify(std::string_view text) {
  std::array<char, kLongestName> upper{};
  const std::size_t n = std::min(text.size(), upper.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    upper[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  const std::string_view head(upper.data(), n);
  if (head.starts_with("HR")) return Tag::Rule;
  if (head.starts_with("/H")) return Tag::Break;
  if (text.size() > kLongestName) return Tag::Plain;
  if (head == "LI") return Tag::ListItem;
  if (head == "OL") return Tag::OrderedList;
  if (head == "PRE") return Tag::PreOn;
  if (head == "/PRE") return Tag::PreOff;
  return std::ranges::find(kBreakNames, head) != kBreakNames.end() ? Tag::Break : Tag::Plain;
}

}  // namespace

HtmlScan::HtmlScan(std::string& out, std::size_t sourceSize) : out_(out) {
  buf_.reserve(kSlack + sourceSize);
  reset();
}

void HtmlScan::reset() {
  buf_.assign(kSlack, '\0');
  head_ = w_ = r_ = kSlack;
  ltFrom_ = gtFrom_ = openFrom_ = closeFrom_ = kSlack;
}

void HtmlScan::feed(std::string_view line) {
  reclaim();
  buf_.append(line);
  dropFirstComment();
  for (;;) {
    const std::size_t lt = findByte('<', ltFrom_);
    if (lt == std::string::npos) break;
    const std::size_t gt = findByte('>', gtFrom_);
    if (gt == std::string::npos) break;
    if (gt < lt) {
      dropThrough(gt);  // the text before a stray ">" goes with it
      continue;
    }
    const Tag tag = classify(std::string_view(buf_).substr(lt + 1, gt - lt - 1));
    switch (tag) {
      case Tag::Plain:
      case Tag::PreOn:
      case Tag::PreOff:
        keepAround(lt, gt);
        if (tag != Tag::Plain) pre_ = tag == Tag::PreOn;
        break;
      case Tag::Break:
      case Tag::ListItem:
      case Tag::OrderedList:
      case Tag::Rule:
        emitLine(lt);
        dropThrough(gt);
        if (tag == Tag::ListItem) putInFront(kListMark);
        if (tag == Tag::OrderedList) putInFront(kOrderedMark);
        if (tag == Tag::Rule) putInFront(kRule);
        break;
    }
  }
  if (pre_) {
    emitLine(buf_.size());
    reset();
  }
}

void HtmlScan::finish() {
  if (head_ == w_ && r_ == buf_.size()) return;
  if (out_.empty()) {
    // The whole output is this one line: hand the buffer over instead of copying it.
    moveLiveTo(0);
    buf_.append(kLineBreak);
    out_ = std::move(buf_);
  } else {
    emitLine(buf_.size());
  }
  reset();
}

std::size_t HtmlScan::findByte(char c, std::size_t& from) const {
  from = std::max(from, r_);
  const void* hit = std::memchr(buf_.data() + from, c, buf_.size() - from);
  if (!hit) {
    from = buf_.size();
    return std::string::npos;
  }
  from = static_cast<std::size_t>(static_cast<const char*>(hit) - buf_.data());
  return from;
}

std::size_t HtmlScan::findText(std::string_view s, std::size_t& from) const {
  from = std::max(from, r_);
  const std::size_t at = std::string_view(buf_).find(s, from);
  if (at == std::string::npos) {
    // Its first bytes may stand at the end, waiting for the next line.
    from = std::max(r_, buf_.size() - std::min(buf_.size(), s.size() - 1));
    return at;
  }
  from = at;
  return at;
}

// A "-->" that begins in the text looked at and ends in the rest; it comes before any other.
bool HtmlScan::closeStraddlesJoin() const {
  const std::string_view seen(buf_.data() + head_, w_ - head_);
  const std::string_view rest(buf_.data() + r_, buf_.size() - r_);
  return (seen.ends_with("--") && rest.starts_with(">")) ||
         (seen.ends_with("-") && rest.starts_with("->"));
}

// Once per source line: the first "<!--" through the first "-->", when that does not begin
// before it. Since the last line's tags are gone, either mark stands in this line, so the text
// after the comment is short.
void HtmlScan::dropFirstComment() {
  const std::size_t open = findText(kCommentOpen, openFrom_);
  if (open == std::string::npos || closeStraddlesJoin()) return;
  const std::size_t close = findText(kCommentClose, closeFrom_);
  if (close == std::string::npos || close < open) return;
  const std::size_t end = close + kCommentClose.size();
  buf_.erase(open, end - open);
  // The bytes before the comment now meet those after it.
  ltFrom_ = std::min(ltFrom_, open);
  gtFrom_ = std::min(gtFrom_, open);
  openFrom_ = std::max(r_, open - (kCommentOpen.size() - 1));
  closeFrom_ = std::max(r_, open - (kCommentClose.size() - 1));
}

void HtmlScan::emitLine(std::size_t end) {
  out_.append(buf_, head_, w_ - head_);
  out_.append(buf_, r_, end - r_);
  out_.append(kLineBreak);
}

void HtmlScan::dropThrough(std::size_t pos) {
  head_ = w_ = r_ = pos + 1;
}

// Right after dropThrough at a break tag: the bytes before r_ are free, and r_ is past the slack
// by the tag's length at least, so the prefix fits in front.
void HtmlScan::putInFront(std::string_view prefix) {
  head_ = r_ - prefix.size();
  std::memcpy(buf_.data() + head_, prefix.data(), prefix.size());
  w_ = r_;
}

// Drops the tag [lt, gt]; the text before it has neither bracket and joins the text looked at.
void HtmlScan::keepAround(std::size_t lt, std::size_t gt) {
  if (w_ != r_) std::memmove(buf_.data() + w_, buf_.data() + r_, lt - r_);
  w_ += lt - r_;
  r_ = gt + 1;
}

// Moves the buffer's two parts together to begin at start, keeping the search marks.
void HtmlScan::moveLiveTo(std::size_t start) {
  const std::size_t seen = w_ - head_;
  std::memmove(buf_.data() + start, buf_.data() + head_, seen);
  const std::size_t newR = start + seen;
  const std::size_t shift = r_ - newR;
  std::memmove(buf_.data() + newR, buf_.data() + r_, buf_.size() - r_);
  buf_.resize(buf_.size() - shift);
  for (std::size_t* mark : {&ltFrom_, &gtFrom_, &openFrom_, &closeFrom_}) {
    *mark = std::max(*mark, r_) - shift;
  }
  head_ = start;
  w_ = r_ = newR;
}

void HtmlScan::reclaim() {
  const std::size_t live = (w_ - head_) + (buf_.size() - r_);
  if (live == 0) {
    reset();
    return;
  }
  // When the front is inside the slack the gap is the dead part, far wider than the slack, so
  // the text looked at never moves onto the rest.
  const std::size_t dead = head_ + (r_ - w_);
  if (dead > live && dead > kReclaimAt) moveLiveTo(kSlack);
}

}  // namespace trelvo2::commands
