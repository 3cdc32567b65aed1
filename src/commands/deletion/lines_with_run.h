// The lines that hold a phrase with a line break, deleted or extracted over pieces. Once the
// lines after it are gone, a kept line meets new text, so an occurrence may begin in it later:
// a kept line is held while its end could begin the phrase.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "commands/frame/command.h"

namespace trelvo2::commands {

// Which lines make the result: those left (deleting) or those taken, in the order taken.
enum class LinesGiven { Kept, Taken };

// told(count) makes the result's message from the number of lines taken.
std::unique_ptr<PieceRun> linesWithRun(std::string_view phrase, LinesGiven given,
                                       std::function<CommandResult(std::size_t)> told);

}  // namespace trelvo2::commands
