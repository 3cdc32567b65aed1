/*
 * Gives one answer per request, in the group's order: the option given for that parameter, else
 * the request's initial text. The command declaration is unused, and nullopt is never returned.
 */
#include "cli/option_params.h"

#include "core/file_io.h"

namespace trelvo2::cli {

std::optional<std::vector<std::string>> OptionParams::ask(
    const commands::CommandDecl&, std::span<const commands::ParamRequest> group) {
  std::vector<std::string> answers;
  for (const commands::ParamRequest& request : group) {
    const auto given = given_.find(std::string(request.decl->name));
    if (given == given_.end()) {
      answers.push_back(request.initial);
    } else if (listFiles_ && request.decl->kind == commands::ParamKind::List) {
      answers.push_back(readWholeFile(given->second));  // a list is given as its file
    } else {
      answers.push_back(given->second);
    }
  }
  return answers;
}

}  // namespace trelvo2::cli
