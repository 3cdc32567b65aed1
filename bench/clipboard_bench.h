// Select all and copy of a large document in the editor window: the time until the window is
// back, the memory the copy adds before and after another program asks for the text, and a
// paste of a text of the same size from another program.
#pragma once

namespace trelvo2::bench {

// sizeMb: the document, in MB (100 when 0). Returns the exit code.
int runClipboardBench(int sizeMb);

}  // namespace trelvo2::bench
