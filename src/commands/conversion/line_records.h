// Joining every run of k lines into one record: each field between quotes, the fields
// separated by a delimiter.
#pragma once

#include <string_view>

#include "core/text_buffer.h"

namespace trelvo2::commands {

// k: lines per record; a negative k counts as its absolute value, and 0 is refused with an
// Error before anything changes. While no quote is used, empty lines at the start of a record
// add nothing, not even a delimiter.
void linesToRecords(TextBuffer& doc, std::string_view quote, std::string_view delimiter,
                    int k);  // LinesToRecords

// The delimiter typed in hexadecimal ("2C" gives ","): the low byte of the value read. A value
// whose low byte is 0 is refused with an Error: a NUL byte is no text.
char hexDelimiter(int value);

}  // namespace trelvo2::commands
