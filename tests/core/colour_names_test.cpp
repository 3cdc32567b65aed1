/*
 * Checks that colourToText and colourFromText undo each other, and what each accepts: a named
 * colour is written as its name, any other value as "$" and eight hex digits, and reading also
 * takes names in any case and plain decimal numbers, while unknown text throws Error.
 */
#include "core/colour_names.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace trelvo2 {
namespace {

TEST(ColourNames, EveryWrittenColourReadsBackAsItself) {
  for (ColourValue c : {kClWindowText, colourFromRgb(0, 0, 0), colourFromRgb(255, 255, 255),
                        colourFromRgb(0x12, 0x34, 0x56), kSystemColourFlag | 15}) {
    EXPECT_EQ(colourFromText(colourToText(c)), c) << colourToText(c);
  }
  EXPECT_EQ(colourToText(kClWindowText), "clWindowText");
  // The value is written blue byte first, after a zero high byte: 0x56, then 0x34, then 0x12.
  EXPECT_EQ(colourToText(colourFromRgb(0x12, 0x34, 0x56)), "$00563412");
  EXPECT_EQ(colourToText(colourFromRgb(255, 0, 0)), "clRed");
}

TEST(ColourNames, ReadsNamesAndNumbers) {
  EXPECT_EQ(colourFromText("CLWHITE"), 0xFFFFFF);
  EXPECT_EQ(colourFromText("$000000FF"), colourFromRgb(255, 0, 0));
  EXPECT_EQ(colourFromText("255"), 255);
  EXPECT_THROW(colourFromText("purple-ish"), Error);
}

}  // namespace
}  // namespace trelvo2
