// trelvo2-cli --recipe: a recipe's commands among the -c commands, in order, and a recipe with
// a fault running nothing.
#include <gtest/gtest.h>

#include "support/run_cli.h"

namespace trelvo2 {
namespace {

using testing_support::readBytes;
using testing_support::runCli;
using testing_support::TempDir;
using testing_support::writeBytes;

TEST(CliRecipe, RunsItsStepsInOrderAmongTheCommands) {
  TempDir tmp;
  writeBytes(tmp / "in.txt", "\x8D\x4C\x8D\x90 x \n\nkeep  \nad\n");
  // The list is the recipe's own text, not a file's name; its value holds a blank.
  writeBytes(tmp / "a.recipe",
             "# trelvo2 recipe\n"
             "delete-phrases --list=\"広告\\r\\nad\\r\\n\"\n"
             "trim-right\n");
  writeBytes(tmp / "b.recipe", "# trelvo2 recipe\ndelete-empty-lines\n");
  const auto result =
      runCli({"-c", "delete-lines-with", "--phrase=keep", "--recipe=" + (tmp / "a.recipe").string(),
              "--recipe", (tmp / "b.recipe").string(), (tmp / "in.txt").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, " x\r\n");
}

TEST(CliRecipe, AFaultRunsNothingAndNamesFileAndLine) {
  TempDir tmp;
  writeBytes(tmp / "in.txt", "a\n\nb\n");
  writeBytes(tmp / "bad.recipe", "# trelvo2 recipe\ndelete-empty-lines\nno-such --x=1\n");
  const std::string recipe = (tmp / "bad.recipe").string();
  const std::string in = (tmp / "in.txt").string();
  const auto result = runCli({"--recipe=" + recipe, "-i", in});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find(recipe + ":3: コマンド 'no-such' はありません"), std::string::npos)
      << result.err;
  EXPECT_EQ(readBytes(in), "a\n\nb\n");

  // A recipe's steps take no options after it.
  writeBytes(tmp / "good.recipe", "# trelvo2 recipe\ndelete-empty-lines\n");
  const auto after = runCli({"--recipe=" + (tmp / "good.recipe").string(), "--phrase=a", in});
  EXPECT_EQ(after.exitCode, 2);
  EXPECT_NE(after.err.find("unknown option '--phrase=a'"), std::string::npos) << after.err;
}

}  // namespace
}  // namespace trelvo2
