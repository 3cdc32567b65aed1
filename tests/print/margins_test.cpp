// The margin arithmetic on a 600 dpi printer with A4 paper (4960 x 7016 pixels) whose printable
// area, 4760 x 6816, starts 100 pixels in from the left and the top.
#include "print/margins.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace trelvo2::print {

void PrintTo(const PageRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
void PrintTo(const MarginRange& r, std::ostream* os) {
  *os << r.minimum << "-" << r.maximum;
}

namespace {

constexpr PrinterValues kA4At600{600, 600, 100, 100, 4960, 7016, 4760, 6816, 9};
constexpr int kMaxInt = std::numeric_limits<int>::max();

struct RectCase {
  const char* name;
  Margins margins;  // top, left, bottom, right
  PageRect page;
  PageRect twips;
};

class PageRectFromMargins : public testing::TestWithParam<RectCase> {};

TEST_P(PageRectFromMargins, GivesPageAndTwips) {
  const PageRect page = pageRectFromMargins(kA4At600, GetParam().margins);
  EXPECT_EQ(page, GetParam().page);
  EXPECT_EQ(targetTwips(kA4At600, page), GetParam().twips);
}

INSTANTIATE_TEST_SUITE_P(
    A4At600, PageRectFromMargins,
    testing::Values(
        RectCase{
            "TwentyEverywhere", {20, 20, 20, 20}, {372, 372, 4388, 6444}, {892, 892, 10531, 15465}},
        // Right and bottom reach the paper's edges, beyond the printable area.
        RectCase{"Zero", {0, 0, 0, 0}, {0, 0, 4860, 6916}, {0, 0, 11664, 16598}},
        RectCase{"RightPastThePaper",
                 {20, 20, 20, 250},
                 {372, 372, 4760, 6444},
                 {892, 892, 11424, 15465}},
        // left >= right: the rectangle is empty and the whole printable area is used.
        RectCase{
            "LeftBeyondRight", {20, 150, 20, 100}, {3443, 372, 2498, 6444}, {0, 0, 11424, 16358}},
        RectCase{
            "BottomAboveTop", {200, 20, 150, 20}, {372, 4624, 4388, 3373}, {0, 0, 11424, 16358}},
        RectCase{"NegativeMargins", {-10, -10, -10, -10}, {0, 0, 5096, 7152}, {0, 0, 12230, 17164}},
        // A settings file may hold anything: the arithmetic stops at int's limits.
        RectCase{
            "HugeRightInward", {0, 0, 0, -kMaxInt}, {0, 0, kMaxInt, 6916}, {0, 0, kMaxInt, 16598}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarginLimits, RangesInMillimetres) {
  const MarginLimits limits = marginLimits(kA4At600);
  EXPECT_EQ(limits.left, (MarginRange{4, 206}));
  EXPECT_EQ(limits.top, (MarginRange{4, 293}));
  EXPECT_EQ(limits.right, (MarginRange{4, 202}));
  EXPECT_EQ(limits.bottom, (MarginRange{4, 289}));
}

struct LimitCase {
  const char* name;
  int value;
  int result;
};

class BringIntoLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(BringIntoLimits, OutsideGivesTheMinimum) {
  EXPECT_EQ(bringIntoLimits(GetParam().value, {4, 206}), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(LeftOfA4, BringIntoLimits,
                         testing::Values(LimitCase{"Inside", 20, 20}, LimitCase{"Minimum", 4, 4},
                                         LimitCase{"Maximum", 206, 206}, LimitCase{"Below", 0, 4},
                                         LimitCase{"AboveGivesMinimumToo", 300, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RoundCase {
  const char* name;
  double mm;
  int dpi;
  int pixels;
};

class MmToPixels : public testing::TestWithParam<RoundCase> {};

TEST_P(MmToPixels, RoundsHalvesToEven) {
  EXPECT_EQ(mmToPixels(GetParam().mm, GetParam().dpi), GetParam().pixels);
}

// With 25.39999 mm to the inch these give exact halves of a pixel at 1 dpi.
INSTANTIATE_TEST_SUITE_P(Millimetres, MmToPixels,
                         testing::Values(RoundCase{"TwentyAt600", 20, 600, 472},
                                         RoundCase{"HalfDown", 12.699995, 1, 0},
                                         RoundCase{"OneAndAHalfUp", 38.099985, 1, 2},
                                         RoundCase{"TwoAndAHalfDown", 63.499975, 1, 2},
                                         RoundCase{"NegativeHalf", -12.699995, 1, 0},
                                         RoundCase{"NoResolution", 20, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo2::print
