// The hex dump in the editor window: how soon its progress window shows, how soon Cancel ends
// it, and the whole dump against opening the same dump text as a file.
#pragma once

namespace trelvo2::bench {

// size_mb: the file to dump (10 MB when 0). Returns the exit code.
int runHexDumpBench(int size_mb);

}  // namespace trelvo2::bench
