// Wrapping and paging with a font whose ASCII characters are 10 pixels wide and all others 20,
// lines 10 pixels high, and tab stops every 40 pixels.
#include "print/page_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace trelvo2::print {
namespace {

// Metrics matching the file's opening comment; each case gets a fresh copy from here, so no case
// can change another's metrics.
TextMetrics testMetrics() {
  TextMetrics m;
  // With these widths "あいabc" is 20 + 20 + 3 × 10 = 70 pixels, which is why width 70 keeps it on
  // one line and width 60 wraps it.
  m.advance = [](char16_t c) { return c < 0x80 ? 10.0 : 20.0; };
  // Stops after 160 go on every tabDistance: the NextTabStop cases expect 200 from 160 and 240
  // from 215.
  m.tabStops = {40, 80, 120, 160};
  m.tabDistance = 40;
  m.lineHeight = 10;
  return m;
}

// Lines joined by "|", pages by "/".
std::u16string shown(std::u16string_view text, const std::vector<PrintedPage>& pages) {
  // Each line is read back as the text's own characters from its start and length, so blanks and
  // tabs left hanging at a line's end show in the expected strings.
  std::u16string out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) out += u'/';
    for (std::size_t l = 0; l < pages[p].size(); ++l) {
      if (l > 0) out += u'|';
      out += text.substr(pages[p][l].start, pages[p][l].length);
    }
  }
  return out;
}

// Width and height are in pixels; pages holds the expected result in the notation of shown.
struct LayoutCase {
  const char* name;
  std::u16string text;
  double width;
  double height;
  std::u16string pages;
};

class LayoutPages : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutPages, WrapsAndPaginates) {
  const LayoutCase& c = GetParam();
  EXPECT_EQ(shown(c.text, layoutPages(c.text, testMetrics(), c.width, c.height)), c.pages);
}

// Worked numbers: width 50 holds five ASCII characters, so "aaa bbb" breaks after the blank; width
// 35 holds three, so "abcdefgh" is cut every three; at width 70 "ab\tcd" ends at 60 and the next
// tab reaches 80 yet stays on the line, as blanks do; height 25 holds two 10-pixel lines, height 5
// still one, and a NaN height gives one line per page.
INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutPages,
    testing::Values(
        LayoutCase{"EmptyTextIsOneEmptyPage", u"", 100, 100, u""},
        LayoutCase{"Fits", u"abc", 100, 100, u"abc"},
        LayoutCase{"FinalBreakEndsTheLastLine", u"ab\n", 100, 100, u"ab"},
        LayoutCase{"EmptyLineBeforeTheFinalBreak", u"ab\n\n", 100, 100, u"ab|"},
        LayoutCase{"WrapsAfterABlank", u"aaa bbb", 50, 100, u"aaa |bbb"},
        LayoutCase{"CutsAWordWiderThanTheLine", u"abcdefgh", 35, 100, u"abc|def|gh"},
        LayoutCase{"BreaksBetweenWideCharacters", u"あいうえお", 50, 100, u"あい|うえ|お"},
        LayoutCase{"ExactFitStaysOneLine", u"あいabc", 70, 100, u"あいabc"},
        LayoutCase{"KeepsAWordAfterWideCharacters", u"あいabc", 60, 100, u"あい|abc"},
        LayoutCase{"BlanksHangPastTheEdge", u"abcd    e", 40, 100, u"abcd    |e"},
        LayoutCase{"TabsMoveToTheirStops", u"ab\tcd\tef", 70, 100, u"ab\tcd\t|ef"},
        LayoutCase{"TabsPastTheLastStop", u"\t\t\t\t\tz", 210, 100, u"\t\t\t\t\tz"},
        LayoutCase{"OneCharacterAtLeast", u"あい", 5, 100, u"あ|い"},
        // An unmapped byte's stand-in and a control picture are characters like any other.
        LayoutCase{"StandInsAndControlPictures", u"a\uE758\u2401b", 25, 100, u"a|\uE758|\u2401|b"},
        LayoutCase{"PagesHoldTheLinesThatFit", u"1\n2\n3\n4\n5", 100, 25, u"1|2/3|4/5"},
        LayoutCase{"OneLineAtLeastPerPage", u"1\n2", 100, 5, u"1/2"},
        LayoutCase{"WrappedLinesGoOnOnTheNextPage", u"あいうえ\nx", 40, 10, u"あい/うえ/x"},
        LayoutCase{"InfiniteLineCountHoldsEveryLine", u"1\n2\n3", 100, INFINITY, u"1|2|3"},
        LayoutCase{"LineCountNoNumberIsOneLineAPage", u"1\n2\n3", 100, NAN, u"1/2/3"},
        LayoutCase{"HugeLineCountHoldsEveryLine", u"1\n2", 100, 1e300, u"1|2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TabCase {
  const char* name;
  double x;
  double stop;
};

class NextTabStop : public testing::TestWithParam<TabCase> {};

TEST_P(NextTabStop, MovesToTheNextStopAfterX) {
  // The result is the first stop strictly after x, so an x already on a stop moves on to the next
  // one.
  EXPECT_EQ(nextTabStop(GetParam().x, testMetrics()), GetParam().stop);
}

INSTANTIATE_TEST_SUITE_P(Stops, NextTabStop,
                         testing::Values(TabCase{"LineStart", 0, 40},
                                         TabCase{"JustBefore", 39.5, 40},
                                         TabCase{"OnAStop", 40, 80},
                                         TabCase{"OnTheLastStop", 160, 200},
                                         TabCase{"PastTheLastStop", 215, 240}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo2::print
