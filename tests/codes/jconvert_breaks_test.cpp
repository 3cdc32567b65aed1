/*
 * Tests line break handling. Detection takes the kind of the first CR, LF or CR LF in the text.
 * Conversion replaces every byte sequence of the source kind, even one that sits inside another
 * kind of break.
 */
#include "codes/jconvert_breaks.h"

#include <gtest/gtest.h>

#include <vector>

namespace trelvo2 {
namespace {

TEST(DetectLineBreak, TheFirstBreakDecides) {
  const std::vector<std::pair<std::string, LineBreakKind>> cases = {
      {"a\r\nb", BreakCrLf}, {"a\rb", BreakCr}, {"a\r", BreakCr},
      {"a\nb\r\n", BreakLf}, {"ab", BreakNone}, {"", BreakNone},
  };
  // "a\r" counts as CR: a CR at the very end is not waiting to become CR LF.
  for (const auto& [text, kind] : cases) EXPECT_EQ(DetectLineBreak(text), kind) << text;
}

struct ConvertCase {
  const char* name;
  std::string in;
  LineBreakKind from;
  LineBreakKind to;
  std::string out;
};

TEST(ConvertLineBreak, ReplacesEverySequence) {
  // Conversion matches bytes, not breaks: from CR, the CR of a CR LF becomes CR LF too, giving CR
  // LF LF; from BreakNone nothing changes.
  const std::vector<ConvertCase> cases = {
      {"CR to CR LF", "a\rb\r", BreakCr, BreakCrLf, "a\r\nb\r\n"},
      {"LF to CR LF", "a\n\nb", BreakLf, BreakCrLf, "a\r\n\r\nb"},
      {"CR of CR LF converted too", "a\r\n", BreakCr, BreakCrLf, "a\r\n\n"},
      {"LF of CR LF converted too", "a\r\n", BreakLf, BreakCrLf, "a\r\r\n"},
      {"CR LF to LF", "a\r\nb\r\n", BreakCrLf, BreakLf, "a\nb\n"},
      {"equal kinds", "a\rb\n", BreakCr, BreakCr, "a\rb\n"},
      {"from none", "a\rb\n", BreakNone, BreakCrLf, "a\rb\n"},
  };
  for (const ConvertCase& c : cases) {
    EXPECT_EQ(ConvertLineBreak(c.in, c.from, c.to), c.out) << c.name;
  }
}

TEST(ConvertLineBreakAuto, ConvertsFromTheFirstBreak) {
  // The first break is already CR LF, so nothing is converted and the later lone LF stays.
  EXPECT_EQ(ConvertLineBreakAuto("a\r\nb\n", BreakCrLf), "a\r\nb\n");
  EXPECT_EQ(ConvertLineBreakAuto("a\nb\n", BreakCrLf), "a\r\nb\r\n");
  EXPECT_EQ(ConvertLineBreakAuto("ab", BreakCrLf), "ab");
}

}  // namespace
}  // namespace trelvo2
