// Finding a text byte by byte: directions, the word rule, case, the ends of the text.
#include "search/find_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "core/session.h"
#include "core/sjis.h"
#include "core/text_buffer.h"

namespace trelvo2 {
namespace {

// One table row: selection is the start and length the search runs from, and an empty expected
// means no match.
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

// gtest prints a failing parameter through this, so a failure names its case instead of dumping
// every field.
void PrintTo(const FindCase& c, std::ostream* os) {
  *os << c.name;
}

class SearchInTextTable : public testing::TestWithParam<FindCase> {};

TEST_P(SearchInTextTable, FindsTheMatch) {
  const FindCase& c = GetParam();
  // The fields go in the order text, down, whole word, match case.
  const FindState state{c.find, c.down, c.wholeWord, c.matchCase};
  EXPECT_EQ(SearchInText(state, c.text, c.selection), c.expected);
}

// The case "trail byte found inside its character" finds the backslash at offset 1, inside this
// character.
const std::string kKanji = "\x95\x5C";  // 表: its trail byte is "\"

// Going down the search starts at the selection's end, so {0,3} over "abc abc" finds 4; going up
// it starts one byte before the selection's start and a match may run on into the selection, as
// {1,2} over "abcd" finds 0.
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
        FindCase{"the trail byte of a full-width letter upper-cases",
                 "\x82\x82\x82\x81",
                 "\x60",
                 {0, 0},
                 true,
                 false,
                 false,
                 Range{3, 1}},
        FindCase{"lead-byte values pair off from the start of their run",
                 "\x82\x82\x81",
                 "\x60",
                 {0, 0},
                 true,
                 false,
                 false,
                 {}},
        FindCase{"an upper-cased full-width letter ends a word",
                 "\x82\x81"
                 "ab",
                 "ab",
                 {0, 0},
                 true,
                 true,
                 false,
                 Range{2, 2}},
        FindCase{"a full-width letter joins a word when case is matched",
                 "\x82\x81"
                 "ab",
                 "ab",
                 {0, 0},
                 true,
                 true,
                 true,
                 {}},
        FindCase{
            "up with case ignored", "Ab ab AB", "aB", {8, 0}, false, false, false, Range{6, 2}},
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
// search must agree with.
class Scan {
 public:
  // pos is the next position to test, step is +1 down or -1 up, and count is how many positions
  // are left before the scan leaves its range.
  Scan(std::string_view text, Pos pos, int step, Pos count)
      : text_(text), pos_(pos), step_(step), count_(count) {}

  Pos pos() const { return pos_; }
  Pos count() const { return count_; }
  // Each step uses up one position, so count reaching 0 ends the scan in either direction.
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
    // Down: the rest of the word under pos is skipped first, so a word the scan starts inside is
    // never reported, then the breaks up to the next word's first byte.
    if (step_ > 0) {
      while (count_ > 0 && !breakAt(pos_)) advance();
      while (count_ > 0 && breakAt(pos_)) advance();
      return count_ > 0;
    }
    while (count_ > 0 && breakAt(pos_)) advance();
    while (count_ > 0 && !breakAt(pos_)) advance();
    // Up from 3 in "xabc", the word loop walks past byte 0 and count reaches 0, so a word that
    // begins the text is not found going up.
    if (count_ <= 0) return false;
    // Landing on the break before a word, step back onto its first byte and give back that
    // position; from 6 in "a xabc" the scan stops at 1, moves to 2 and matches "xabc".
    if (breakAt(pos_)) {
      ++pos_;
      ++count_;
    }
    return true;
  }

  // Bytes are compared as they are; when case is ignored the callers pass upper-cased copies.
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
  // Down scans from the selection's end to the text's end; up scans from the byte before the
  // selection back to 0, one position per byte before the selection.
  Scan scan = down ? Scan(text, selection.end(), 1, size - selection.end())
                   : Scan(text, selection.start - 1, -1, selection.start);
  // Nothing to scan: a caret at the end going down, or at 0 going up.
  if (scan.count() <= 0) return std::nullopt;
  for (;;) {
    if (!scan.skipToWordStart()) return std::nullopt;
    // The word start gives a break before the match; the check after it rejects "xabc" inside
    // "xabcd".
    if (scan.matchesAt(find) && scan.breakAt(scan.pos() + static_cast<Pos>(find.size()))) {
      return Range{scan.pos(), static_cast<Pos>(find.size())};
    }
    // After a miss, one step leaves the word's first byte so the next skip moves on to a further
    // word.
    scan.advance();
    if (scan.count() <= 0) return std::nullopt;
  }
}

// Without the word rule the result is the first position in the scan's direction where every
// byte of the find text matches, checked here one position at a time.
std::optional<Range> scanEveryPosition(const std::string& text, const std::string& find,
                                       Range selection, bool down) {
  const auto n = static_cast<Pos>(text.size());
  // Positions outside the text end the loop, so the scan never wraps around.
  for (Pos pos = down ? selection.end() : selection.start - 1; pos >= 0 && pos < n;
       pos += down ? 1 : -1) {
    // Near the end compare takes the shorter remainder, which differs in length from a nonempty
    // find and so fails.
    if (text.compare(static_cast<std::size_t>(pos), find.size(), find) == 0) {
      return Range{pos, static_cast<Pos>(find.size())};
    }
  }
  return std::nullopt;
}

// With case ignored the reference scans the upper-cased copies of both texts, as the find is
// described; the search itself reads the text in place. The bytes are chosen to meet the
// upper-casing's edges: letters that are trail bytes, the full-width ａ (82 81) whose trail byte
// upper-cases to a word break (60), and runs of lead-byte values. Texts are long enough for the
// search's 16-position blocks.
TEST(SearchInText, ScansOnePositionAtATimeAgree) {
  // A fixed seed makes every run draw the same 20000 cases.
  std::mt19937 random(7);
  const std::string bytes = "aAz \x82\x81\x60\x9A";
  const auto piece = [&](int most) {
    std::string s;
    // Each piece is 0 to most bytes long, drawn from the bytes chosen above.
    for (int n = static_cast<int>(random() % (most + 1)); n > 0; --n)
      s += bytes[random() % bytes.size()];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    // Even rounds use short texts, odd rounds texts up to 70 bytes, long enough to cross the
    // search's blocks.
    const std::string text = piece(i % 2 == 0 ? 12 : 70);
    const FindState state{piece(3), random() % 2 == 0, random() % 2 == 0, random() % 2 == 0};
    // start lies in 0..size and length keeps the selection inside the text, so carets at either
    // end are drawn too.
    const auto start = static_cast<Pos>(random() % (text.size() + 1));
    const auto length = static_cast<Pos>(random() % (text.size() - start + 1));
    const std::string searched = state.matchCase ? text : sjis::toUpper(text);
    const std::string find = state.matchCase ? state.text : sjis::toUpper(state.text);
    // An empty find text expects no match, as the table's "empty find text" case does.
    const std::optional<Range> expected =
        find.empty()      ? std::nullopt
        : state.wholeWord ? scanWordByWord(searched, find, {start, length}, state.down)
                          : scanEveryPosition(searched, find, {start, length}, state.down);
    ASSERT_EQ(SearchInText(state, text, {start, length}), expected)
        << testing::PrintToString(text) << " / " << testing::PrintToString(state.text) << " from "
        << start << "+" << length << " down " << state.down << " word " << state.wholeWord
        << " case " << state.matchCase;
  }
}

TEST(FindInDocument, SearchesFromTheSelection) {
  TextBuffer doc;
  // Going down from {0,3} skips the selected "Abc" and finds 4; going up from {4,3} with case
  // ignored finds "Abc" at 0, and with case matched nothing before 4 matches.
  doc.SetText("Abc abc");
  doc.SetSelection(0, 3);
  FindState state{"abc", true, false, false};
  EXPECT_EQ(findInDocument(state, doc), (Range{4, 3}));
  state.down = false;
  doc.SetSelection(4, 3);
  EXPECT_EQ(findInDocument(state, doc), (Range{0, 3}));
  state.matchCase = true;
  EXPECT_EQ(findInDocument(state, doc), std::nullopt);
  // After an edit the search reads the new text.
  doc.SetText("xx ABC");
  doc.SetSelection(0, 0);
  // Resetting state returns to a downward, case-ignoring search without the word rule.
  state = {"abc", true, false, false};
  EXPECT_EQ(findInDocument(state, doc), (Range{3, 3}));
}

}  // namespace
}  // namespace trelvo2
