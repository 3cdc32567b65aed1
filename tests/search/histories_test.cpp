// The dialogs' history rules.
#include "search/histories.h"

#include <gtest/gtest.h>

namespace trelvo2 {
namespace {

using History = std::vector<std::string>;

// New texts go in front; a text already present, compared ignoring case, swaps places with the top
// entry and keeps its stored spelling, so "aBC" in {w, x, y, Abc} gives {Abc, x, y, w}.
TEST(PromoteFindText, NewGoesOnTopKnownSwapsWithTheTop) {
  const std::vector<std::tuple<History, std::string, History>> cases{
      {{}, "abc", {"abc"}},
      {{"x", "y"}, "abc", {"abc", "x", "y"}},
      {{"x", "ABC", "y"}, "abc", {"ABC", "x", "y"}},
      {{"w", "x", "y", "Abc"}, "aBC", {"Abc", "x", "y", "w"}},
      {{"abc"}, "ABC", {"abc"}}};
  for (auto [history, text, expected] : cases) {
    promoteFindText(history, text);
    EXPECT_EQ(history, expected) << text;
  }
}

// An unknown text, the empty one included, goes in front; a known text, compared ignoring case,
// changes nothing.
TEST(AddReplaceText, KnownTextsLeaveTheListAlone) {
  const std::vector<std::tuple<History, std::string, History>> cases{
      {{"x", "ABC"}, "abc", {"x", "ABC"}}, {{"x"}, "abc", {"abc", "x"}}, {{"x"}, "", {"", "x"}}};
  for (auto [history, text, expected] : cases) {
    addReplaceText(history, text);
    EXPECT_EQ(history, expected) << text;
  }
}

}  // namespace
}  // namespace trelvo2
