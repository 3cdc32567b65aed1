// Recipe files on any bytes: a fault is an Error naming its line, never a crash; a recipe that
// reads is written back into a text that reads as the same steps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/recipe/recipe_file.h"
#include "core/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<trelvo2::commands::RecipeStep> steps;
  try {
    steps = trelvo2::commands::parseRecipe(text, "f");
  } catch (const trelvo2::Error&) {
    return 0;
  }
  const auto again = trelvo2::commands::parseRecipe(trelvo2::commands::writeRecipe(steps), "f");
  if (again.size() != steps.size()) std::abort();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (again[i].command != steps[i].command || again[i].values != steps[i].values) std::abort();
  }
  return 0;
}
