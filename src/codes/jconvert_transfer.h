// Decoders of the 7-bit transfer encodings that Japanese text travels in: Base64, uuencode data
// lines and the character layer of BinHex 4.0. None of them converts character codes. A NUL
// byte ends the text, as it ends a file that is read, so the decoders take a file's bytes as
// they are.
#pragma once

#include <string>
#include <string_view>

#include "core/text_sink.h"

namespace trelvo2 {

// Each decoder also comes in a form, named with "To", that hands its result to a sink in pieces
// as it decodes, never holding it whole.

// Groups of four characters; CR and LF between groups are passed over, and padding does not end
// the decoding. Choices for what is not Base64: a CR or LF inside a group is passed over too, so
// a group may span a line break; any other character outside the alphabet counts 0; a group cut
// off by the end of the text gives the bytes its characters complete (two characters one byte,
// three two bytes).
std::string DecodeBase64(std::string_view text);
void DecodeBase64To(std::string_view text, TextSink& sink);
// For a piece of a longer Base64 text that begins where a group does: its whole groups go to
// sink, and the return is where the group its end cuts off begins (its size when none is).
std::size_t DecodeBase64GroupsTo(std::string_view text, TextSink& sink);

// Data lines: a length character, then groups of four characters whose values are the code
// minus 32 (the grave accent 0) and are not reduced to six bits. Choices: a group ends early at
// a line break or the end of the text, its missing characters counting 0, so the break still
// starts the next line; a character below the blank counts 0.
std::string DecodeUu(std::string_view text);
void DecodeUuTo(std::string_view text, TextSink& sink);

// The 6-bit layer of a BinHex 4.0 text that begins with its colon; the stream comes out byte for
// byte, header and checks included. Choices: a text that does not begin with a colon is read
// from the first colon that begins a line (or, without one, as if its first character were the
// colon); a CR or LF is passed over wherever it stands in a group; any other character outside
// 0x21-0x72 ends the decoding like the closing colon; a group cut off by the end of the text
// gives the bytes its characters complete.
std::string DecodeBinHex(std::string_view text);
void DecodeBinHexTo(std::string_view text, TextSink& sink);

}  // namespace trelvo2
