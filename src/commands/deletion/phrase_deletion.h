// Deleting the selection, and a phrase throughout the document.
#pragma once

#include <string_view>

#include "core/text_buffer.h"

namespace trelvo2::commands {

void deleteSelection(TextBuffer& doc);                        // MtextdeleteClick
void deletePhrase(TextBuffer& doc, std::string_view phrase);  // MstringreplaceClick

}  // namespace trelvo2::commands
