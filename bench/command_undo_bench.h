// Command undo in the editor window: taking a command back on a large document beside opening
// that document from its file, and the memory the kept document costs.
#pragma once

namespace trelvo2::bench {

// sizeMb: the document, 100 MB when 0. Returns the exit code.
int runCommandUndoBench(int sizeMb);

}  // namespace trelvo2::bench
