// The history rules of the find and replace dialogs; entries are compared without regard to
// case, with the length-keeping upper-casing.
#pragma once

#include <string>
#include <vector>

namespace trelvo2 {

// The find dialog's rule: a new text goes to the top; a text already there (in any case)
// changes places with the top entry, keeping its own letters, and nothing else moves.
void promoteFindText(std::vector<std::string>& history, const std::string& text);

// The replace-all dialog's rule: a text goes to the top unless the list holds it already (in
// any case), when the list stays as it was. An empty text is added like any other.
void addReplaceText(std::vector<std::string>& history, const std::string& text);

}  // namespace trelvo2
