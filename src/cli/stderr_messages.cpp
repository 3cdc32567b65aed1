/*
 * Both functions write one line each to std::cerr; reportLost writes nothing when the count is
 * zero.
 */
#include "cli/stderr_messages.h"

#include <iostream>

namespace trelvo2::cli {

void MessagesToStderr::report(const commands::CommandResult& result) {
  std::cerr << result.message << "\n";
}

void reportLost(std::size_t lost, std::string_view what) {
  if (lost > 0) std::cerr << "trelvo2-cli: " << lost << " " << what << "\n";
}

}  // namespace trelvo2::cli
