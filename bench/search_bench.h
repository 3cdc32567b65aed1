// Find and Replace All in the editor window: F3 through a large document to an occurrence near
// its end, and Replace All of many occurrences beside loading the document.
#pragma once

namespace trelvo2::bench {

// Returns the exit code.
int runSearchBench();

}  // namespace trelvo2::bench
