/*
 * Checks that Range equality compares both fields, that end() is the start plus the length (2 + 3
 * = 5), and that Range prints as a half-open interval.
 */
#include "core/range.h"

#include <gtest/gtest.h>

namespace trelvo2 {
namespace {

TEST(Range, ComparesBothFieldsAndPrintsBothEdges) {
  EXPECT_EQ((Range{2, 3}), (Range{2, 3}));
  EXPECT_NE((Range{2, 3}), (Range{2, 4}));
  EXPECT_NE((Range{2, 3}), (Range{1, 3}));
  EXPECT_EQ((Range{2, 3}).end(), 5);
  EXPECT_EQ(testing::PrintToString(Range{2, 3}), "[2, 5)");
  EXPECT_EQ(testing::PrintToString(Range{}), "[0, 0)");
}

}  // namespace
}  // namespace trelvo2
