// Several input files through the same chain: each rewritten in place (-i) or written into a
// folder (-o FOLDER), up to --jobs at a time, a failing file reported by name while the others
// go on.
#pragma once

#include <functional>

#include "cli/cli_options.h"

namespace trelvo2::cli {

// Runs one file's command line to its end, reporting its own errors on standard error, and
// returns its exit status.
using RunFile = std::function<int(const Options&)>;

// Throws InputError for files that cannot go together (a -o that is no folder, two inputs
// that would take one output or are one file). Returns 0, 1 when a file failed, or 2 when one
// found the command line bad, which starts no further file.
int runManyFiles(const Options& options, const RunFile& runFile);

}  // namespace trelvo2::cli
