// Finding a text byte by byte: directions, the word rule, case, the ends of the text.
#include "search/find_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/session.h"
#include "core/text_buffer.h"

namespace trelvo2 {
namespace {

struct FindCase {
  const char* name;
  std::string text;
  std::string find;
  Range selection;
  bool down;
  bool wholeWord;
  bool matchCase;
  std::optional<Range> expected;
};

void PrintTo(const FindCase& c, std::ostream* os) {
  *os << c.name;
}

class SearchInTextTable : public testing::TestWithParam<FindCase> {};

TEST_P(SearchInTextTable, FindsTheMatch) {
  const FindCase& c = GetParam();
  const FindState state{c.find, c.down, c.wholeWord, c.matchCase};
  EXPECT_EQ(SearchInText(state, c.text, c.selection), c.expected);
}

const std::string kKanji = "\x95\x5C";  // 表: its trail byte is "\"

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchInTextTable,
    testing::Values(
        FindCase{"down from the caret", "abc abc", "abc", {0, 0}, true, false, false, Range{0, 3}},
        FindCase{"down after a match", "abc abc", "abc", {0, 3}, true, false, false, Range{4, 3}},
        FindCase{"down past the last match", "abc abc", "abc", {4, 3}, true, false, false, {}},
        FindCase{"whole word skips the word at the caret",
                 "abc abc",
                 "abc",
                 {0, 0},
                 true,
                 true,
                 false,
                 Range{4, 3}},
        FindCase{"whole word never inside a word", "xabc", "abc", {0, 0}, true, true, false, {}},
        FindCase{
            "whole word down skips the first word", "xabc", "xabc", {0, 0}, true, true, false, {}},
        FindCase{
            "whole word up misses the first byte", "xabc", "xabc", {4, 0}, false, true, false, {}},
        FindCase{"whole word up finds a later word",
                 "a xabc",
                 "xabc",
                 {6, 0},
                 false,
                 true,
                 false,
                 Range{2, 4}},
        FindCase{"whole word up rejects a longer word",
                 "a xabcd",
                 "xabc",
                 {7, 0},
                 false,
                 true,
                 false,
                 {}},
        FindCase{"case ignored", "ABC", "abc", {0, 0}, true, false, false, Range{0, 3}},
        FindCase{"case matched", "ABC", "abc", {0, 0}, true, false, true, {}},
        FindCase{"full-width letters fold",
                 "\x82\x60",
                 "\x82\x81",
                 {0, 0},
                 true,
                 false,
                 false,
                 Range{0, 2}},
        FindCase{"match at the last byte", "ab c", "c", {0, 0}, true, false, false, Range{3, 1}},
        FindCase{
            "whole word at the last byte", "ab c", "c", {0, 0}, true, true, false, Range{3, 1}},
        FindCase{"up from the start finds nothing", "abc", "abc", {0, 0}, false, false, false, {}},
        FindCase{
            "up runs into the selection", "abcd", "abc", {1, 2}, false, false, false, Range{0, 3}},
        FindCase{
            "up takes the nearest", "ab ab ab", "ab", {6, 0}, false, false, false, Range{3, 2}},
        FindCase{"trail byte found inside its character",
                 kKanji,
                 "\\",
                 {0, 0},
                 true,
                 false,
                 false,
                 Range{1, 1}},
        FindCase{"trail bytes are not upper-cased",
                 "\x83\x61",
                 "\x83\x41",
                 {0, 0},
                 true,
                 false,
                 false,
                 {}},
        FindCase{"lead bytes join words",
                 "\x88\x9F"
                 "abc",
                 "abc",
                 {0, 0},
                 true,
                 true,
                 false,
                 {}},
        FindCase{"half-width kana break words",
                 "\xB1"
                 "abc",
                 "abc",
                 {0, 0},
                 true,
                 true,
                 false,
                 Range{1, 3}},
        FindCase{"empty find text", "abc", "", {0, 0}, true, false, false, {}},
        FindCase{"no wrap-around", "abc x", "abc", {3, 0}, true, false, false, {}}));

// The scan word by word, one position at a time, as the find is described: the reference the
// library-based search must agree with.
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

std::optional<Range> scanWordByWord(const std::string& text, const std::string& find,
                                    Range selection, bool down) {
  const auto size = static_cast<Pos>(text.size());
  Scan scan = down ? Scan(text, selection.end(), 1, size - selection.end())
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

// Without the word rule the result is the first position in the scan's direction where every
// byte of the find text matches, checked here one position at a time.
std::optional<Range> scanEveryPosition(const std::string& text, const std::string& find,
                                       Range selection, bool down) {
  const auto n = static_cast<Pos>(text.size());
  for (Pos pos = down ? selection.end() : selection.start - 1; pos >= 0 && pos < n;
       pos += down ? 1 : -1) {
    if (text.compare(static_cast<std::size_t>(pos), find.size(), find) == 0) {
      return Range{pos, static_cast<Pos>(find.size())};
    }
  }
  return std::nullopt;
}

TEST(SearchBytes, ScansOnePositionAtATimeAgree) {
  std::mt19937 random(7);
  const std::string bytes = "ab \x82";
  const auto piece = [&](int most) {
    std::string s;
    for (int n = static_cast<int>(random() % (most + 1)); n > 0; --n) s += bytes[random() % 4];
    return s;
  };
  for (int i = 0; i < 3000; ++i) {
    const std::string text = piece(10);
    const std::string find = piece(3);
    const auto start = static_cast<Pos>(random() % (text.size() + 1));
    const auto length = static_cast<Pos>(random() % (text.size() - start + 1));
    const bool down = random() % 2 == 0;
    const bool wholeWord = random() % 2 == 0;
    const std::optional<Range> expected =
        find.empty() ? std::nullopt
        : wholeWord  ? scanWordByWord(text, find, {start, length}, down)
                     : scanEveryPosition(text, find, {start, length}, down);
    ASSERT_EQ(searchBytes(find, text, {down, wholeWord}, {start, length}), expected)
        << text << " / " << find << " from " << start << "+" << length << " down " << down
        << " word " << wholeWord;
  }
}

TEST(UpperCasedText, MadeAgainOnlyAfterAChange) {
  TextBuffer doc;
  doc.SetText("abc");
  UpperCasedText cache;
  const std::string_view first = cache.of(doc);
  EXPECT_EQ(first, "ABC");
  EXPECT_EQ(cache.of(doc).data(), first.data());
  doc.SetText("xyz");
  EXPECT_EQ(cache.of(doc), "XYZ");
}

TEST(FindInDocument, SearchesFromTheSelection) {
  TextBuffer doc;
  doc.SetText("Abc abc");
  doc.SetSelection(0, 3);
  UpperCasedText cache;
  FindState state{"abc", true, false, false};
  EXPECT_EQ(findInDocument(state, doc, cache), (Range{4, 3}));
  state.down = false;
  doc.SetSelection(4, 3);
  EXPECT_EQ(findInDocument(state, doc, cache), (Range{0, 3}));
  state.matchCase = true;
  EXPECT_EQ(findInDocument(state, doc, cache), std::nullopt);
}

}  // namespace
}  // namespace trelvo2
