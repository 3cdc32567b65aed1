/*
 * Tests the character code classifier, which scans for the first bytes that settle a kind: a JIS
 * escape, a binary control byte, Shift JIS or EUC. Bytes fitting both EUC and Shift JIS leave an
 * undecided result that later bytes may settle. Each text is classified from a heap block of
 * exactly its size. The kinds' display texts are checked by numeric value.
 */
#include "codes/jconvert_detect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace trelvo2 {
namespace {

// The text is copied into a heap block of exactly its size, so a read past its end is caught
// by AddressSanitizer.
CharCodeKind detectExact(const std::string& bytes) {
  auto block = std::make_unique<char[]>(bytes.size());
  std::memcpy(block.get(), bytes.data(), bytes.size());
  return DetectCharCode(std::string_view(block.get(), bytes.size()));
}

// Pads with bytes that decide nothing, so that a later byte lands at a chosen offset.
std::string ascii(std::size_t n) {
  return std::string(n, 'a');
}

struct DetectCase {
  const char* name;
  std::string text;
  CharCodeKind expected;
};

TEST(DetectCharCode, ClassifiesByTheFirstDecidingBytes) {
  using namespace std::string_literals;
  // A deciding byte that is last in the text gives Unknown. A NUL as the 600th byte makes Binary
  // unless a Shift JIS byte came first. After a Shift JIS byte, a NUL as the 512th byte still
  // makes Binary, but one as the 513th does not. After a kana and an 0xE0 lead, the scan reads a
  // run of bytes from 0x40 upward. 0x82 in the run settles Shift JIS, 0xFD settles EUC, and
  // 0x9D-0x9F settle nothing. The byte that ends the run is consumed, so an ESC there is not seen.
  const std::vector<DetectCase> cases = {
      {"empty", "", CodeUnknown},
      {"one byte", "\x82", CodeUnknown},
      {"ascii", "plain text\r\n", CodeUnknown},
      {"high byte only last", "abc\x82", CodeUnknown},
      {"control byte last", "abc\x01", CodeUnknown},
      {"0xFF last", "abc\xFF", CodeUnknown},
      {"binary early", "a\x05z", CodeBinary},
      {"binary before sjis", "\x82\xA0\x00z"s, CodeBinary},
      {"NUL at 600", ascii(599) + "\0z"s, CodeBinary},
      {"sjis before NUL at 600", ascii(9) + "\x82" + ascii(589) + "\0z"s, CodeSjis},
      {"sjis, NUL at 512", ascii(9) + "\x82" + ascii(501) + "\0z"s, CodeBinary},
      {"sjis, NUL at 513", ascii(9) + "\x82" + ascii(502) + "\0z"s, CodeSjis},
      {"ESC $ B", "\x1B$B", CodeJis83},
      {"ESC $ @", "ab\x1B$@\x30\x22", CodeJis78},
      {"ESC ( B", "\x1B(Bab", CodeUnknown},
      {"ESC $ other", "\x1B$Aab", CodeUnknown},
      {"ESC $ at the end", "ab\x1B$", CodeUnknown},
      {"ESC at the end", "ab\x1B", CodeUnknown},
      {"sjis あ", "\x82\xA0", CodeSjis},
      {"sjis lead alone",
       "\x9F"
       "a",
       CodeSjis},
      {"euc kana", "\xA4\xA2\xA4\xA4", CodeEucOrSjis},
      {"euc kana then F0-FE", "\xA4\xA2\xC6\xFC", CodeEuc},
      {"euc-or-sjis then JIS", "\xA4\xA2\x1B$B", CodeJis83},
      {"euc-or-sjis then late NUL", "\xA4\xA2" + ascii(600) + "\0z"s, CodeBinary},
      {"half-width kana then ascii", "\xB1\x41", CodeSjis},
      {"kana then A0", "\xB1\xA0", CodeUnknown},
      {"kana then FF", "\xB1\xFF", CodeUnknown},
      {"F0-FE alone", "\xF5z", CodeEuc},
      {"0x80 and 0xA0", "\x80\xA0z", CodeUnknown},
      {"8E then trail", "\x8E\x41", CodeSjis},
      {"8E then kana", "\x8E\xB1", CodeEucOrSjis},
      {"8E then FD", "\x8E\xFDz", CodeUnknown},
      {"E0 then 40", "\xE0\x40", CodeSjis},
      {"E0 then FD", "\xE0\xFD", CodeEuc},
      {"E0 then A1", "\xE0\xA1", CodeEucOrSjis},
      {"E0 then blank", "\xE0 z", CodeUnknown},
      {"run to the end", "ab\xB1\xE0\x41\x42", CodeEucOrSjis},
      {"run finds sjis", "\xB1\xE0\x41\x82\x20", CodeSjis},
      {"run finds euc", "\xB1\xE0\xA1\xFD", CodeEuc},
      {"run ignores 9D-9F", "\xB1\xE0\x9D\x9E\x9F", CodeEucOrSjis},
      {"run ends below 40, scan resumes", "\xB1\xE0\x20\x82\xA0", CodeSjis},
      {"byte ending the run is read", "\xB1\xE0\x1B$B", CodeEucOrSjis},
      {"truncated 8E", "ab\x8E", CodeUnknown},
      {"truncated E0", "ab\xE0", CodeUnknown},
      {"truncated kana pair", "ab\xB1", CodeUnknown},
      {"truncated run", "\xB1\xE0", CodeEucOrSjis},
  };
  for (const auto& c : cases) EXPECT_EQ(detectExact(c.text), c.expected) << c.name;
}

TEST(DetectCharCode, KindTexts) {
  // Value 7, past the last named kind, gives an empty text, as 0 does.
  const std::vector<std::pair<int, std::string_view>> texts = {
      {0, ""},    {1, "Binary"}, {2, "JIS83"},     {3, "JIS78"},
      {4, "EUC"}, {5, "S_JIS"},  {6, "EUC+S_JIS"}, {7, ""},
  };
  for (const auto& [value, text] : texts) {
    EXPECT_EQ(charCodeKindText(static_cast<CharCodeKind>(value)), text) << value;
  }
}

}  // namespace
}  // namespace trelvo2
