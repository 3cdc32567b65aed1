#include "commands/deletion/phrase_deletion.h"

#include "core/phrase.h"

namespace trelvo2::commands {

void deleteSelection(TextBuffer& doc) {
  doc.SetSelText({});
}

// Written back even when nothing matched: the caret then goes where a whole-text write
// leaves it.
void deletePhrase(TextBuffer& doc, std::string_view phrase) {
  doc.RewriteInPlace(TextBuffer::Rewrite::WholeText,
                     [phrase](std::string& bytes) { deleteEvery(bytes, phrase); });
}

}  // namespace trelvo2::commands
