// Sorting the document's lines under the user's locale with case ignored (and nothing else). Lines
// that collate equal keep their document order in the ascending sort; the descending sort is its
// exact reverse.
#pragma once

#include "core/text_buffer.h"

namespace trelvo2 {
class Collation;
}  // namespace trelvo2

namespace trelvo2::commands {

enum class SortOrder { Ascending, Descending };

void sortLines(TextBuffer& doc, SortOrder order);  // MLineSortU1Click, MLineSortD1Click
void sortLines(TextBuffer& doc, SortOrder order, const Collation& collation);

}  // namespace trelvo2::commands
