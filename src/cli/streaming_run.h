// The chain run over the input a piece at a time, when the options and the chain allow it:
// the result goes to standard output, or into the file that takes the output's (or with -i the
// input's) place once it is complete, as it is made, and nothing holds the whole document.
#pragma once

#include "cli/cli_options.h"

namespace trelvo2::cli {

// True once the chain has run over the input in pieces. False, with the input left as it was
// found, when the options or the chain need the whole document (a parameter that would fail
// fails there, with the whole document's message).
bool runStreaming(const Options& options);

}  // namespace trelvo2::cli
