// Every occurrence of a phrase replaced in a text that comes in pieces, for a phrase that may
// hold a line break and so match across a cut: occurrences count as on the whole text, left to
// right, never overlapping, only where a character begins.
#pragma once

#include <memory>
#include <string_view>

#include "commands/frame/stream.h"
#include "core/byte_search.h"

namespace trelvo2::commands {

// The result of the whole text with each occurrence of phrase (not empty) found as mode says
// and replaced by replacement.
std::unique_ptr<PieceRun> phraseReplacingRun(std::string_view phrase, std::string_view replacement,
                                             CaseMode mode);

}  // namespace trelvo2::commands
