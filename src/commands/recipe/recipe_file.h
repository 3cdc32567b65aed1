// Recipes: commands with their parameter values, one a line in the command-line syntax, kept
// in a UTF-8 file so that a sequence run in the window can run again there or in the CLI.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "commands/frame/command.h"

namespace trelvo2::commands {

inline constexpr std::string_view kRecipeHeader = "# trelvo2 recipe";

struct RecipeStep {
  const CommandDecl* command = nullptr;
  // Every parameter's value as the command reads it: Shift_JIS, a list as its lines joined
  // with CR LF, a flag "1" or "0".
  std::map<std::string, std::string> values;
  int line = 0;  // where it stands in its file, for the error of a step that fails
};

// Reads a recipe's text; `fileName` names it in errors. Throws Error "FILE:LINE: reason" for the
// first fault: a missing header, a command or parameter that does not exist, a parameter
// missing or given twice, a value that does not read.
std::vector<RecipeStep> parseRecipe(std::string_view text, std::string_view fileName);
std::vector<RecipeStep> readRecipeFile(const std::string& path);

// The recipe's text: the header, then each step with every parameter in declaration order,
// values quoted where they need it.
std::string writeRecipe(const std::vector<RecipeStep>& steps);

}  // namespace trelvo2::commands
