/*
 * Keeps the find and replace dialog histories. Entries are matched by comparing sjis::toUpper of
 * each entry with that of the new text, so spellings that differ only in case count as one entry.
 */
#include "search/histories.h"

#include <algorithm>
#include <utility>

#include "core/sjis.h"

namespace trelvo2 {
namespace {

std::vector<std::string>::iterator findIgnoringCase(std::vector<std::string>& history,
                                                    const std::string& text) {
  const std::string upper = sjis::toUpper(text);
  return std::find_if(history.begin(), history.end(),
                      [&](const std::string& entry) { return sjis::toUpper(entry) == upper; });
}

}  // namespace

void promoteFindText(std::vector<std::string>& history, const std::string& text) {
  const auto found = findIgnoringCase(history, text);
  if (found == history.end()) {
    history.insert(history.begin(), text);
  } else {
    // This is a swap, not a move: with A, B, C and text c, entries C and A trade places, giving C,
    // B, A. The stored spelling of C is kept.
    std::iter_swap(found, history.begin());
  }
}

void addReplaceText(std::vector<std::string>& history, const std::string& text) {
  if (findIgnoringCase(history, text) == history.end()) history.insert(history.begin(), text);
}

}  // namespace trelvo2
