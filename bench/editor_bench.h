// The editor's own figures: opening documents of several sizes beside a bare QPlainTextEdit,
// a line of 20 MB (keys, idle CPU, word wrap) and typing in a large document, then keys in
// both with every mark, the line numbers and the shaded occurrences on.
#pragma once

#include <vector>

namespace trelvo2::bench {

// sizes: the documents to open, in MB (10, 50 and 100 when empty). Returns the exit code.
int runEditorBench(const std::vector<int>& sizes);

}  // namespace trelvo2::bench
