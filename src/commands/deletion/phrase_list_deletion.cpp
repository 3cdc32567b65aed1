/*
 * Deletes each phrase of a list from the whole document by rewriting its text in place, one phrase
 * after another.
 */
#include "commands/deletion/phrase_list_deletion.h"

#include "core/phrase.h"

namespace trelvo2::commands {

void deletePhrases(TextBuffer& doc, const std::vector<std::string>& phrases) {
  doc.RewriteInPlace(TextBuffer::Rewrite::WholeText, [&phrases](std::string& bytes) {
    for (const std::string& phrase : phrases) deleteEvery(bytes, phrase);
  });
}

}  // namespace trelvo2::commands
