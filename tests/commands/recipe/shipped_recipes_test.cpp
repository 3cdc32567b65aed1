// The recipes shipped as examples: each reads, and gives its expected text through trelvo2-cli
// on the input beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "commands/recipe/recipe_file.h"
#include "support/run_cli.h"

namespace trelvo2::commands {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::runCli;

// The shipped recipes are kept two folders above the golden directory. Each file's stem names a
// case folder under kCases, which holds input.txt and expected.txt.
const fs::path kShipped = fs::path(TRELVO2_GOLDEN_DIR).parent_path().parent_path() / "data/recipes";
const fs::path kCases = fs::path(TRELVO2_GOLDEN_DIR) / "recipe";

TEST(ShippedRecipes, EachGivesItsExpectedText) {
  int seen = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kShipped)) {
    if (entry.path().extension() != ".recipe") continue;
    ++seen;
    const std::string recipe = entry.path().string();
    // Each recipe must read from disk to at least one step before it is run through the CLI.
    EXPECT_FALSE(readRecipeFile(recipe).empty()) << recipe;
    const fs::path folder = kCases / entry.path().stem();
    ASSERT_TRUE(fs::exists(folder / "input.txt")) << folder;
    const auto result = runCli({"--recipe=" + recipe, (folder / "input.txt").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, readBytes(folder / "expected.txt")) << recipe;
  }
  // This keeps the test from passing when the directory is wrong or empty and the loop runs no
  // times.
  EXPECT_GE(seen, 3);
}

}  // namespace
}  // namespace trelvo2::commands
