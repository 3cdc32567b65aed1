// The many-phrase line test against one search per phrase.
#include "commands/deletion/phrase_set.h"

#include <gtest/gtest.h>
#include <string.h>  // memmem

#include <random>

namespace trelvo2::commands {
namespace {

bool anyBySearch(std::string_view text, const std::vector<std::string>& phrases) {
  for (const std::string& p : phrases) {
    if (!p.empty() && memmem(text.data(), text.size(), p.data(), p.size())) return true;
  }
  return false;
}

TEST(PhraseSet, Cases) {
  struct Row {
    std::vector<std::string> phrases;
    std::string text;
    bool any;
  };
  const Row rows[] = {
      {{"ab", "x"}, "zzab", true},
      {{"ab", "x"}, "zzx", true},
      {{"ab", "x"}, "zza", false},                // a phrase cut off by the end
      {{"abc", "abd"}, "abdz", true},             // two phrases with the same first bytes
      {{"", "q"}, "abc", false},                  // an empty phrase matches nothing
      {{"\x40"}, "\x82\x40", true},               // a trail byte counts
      {{"\xff\xfe\xfd"}, "a\xff\xfe\xfd", true},  // high bytes
      {{}, "abc", false},
      {{"abcd", "bc"}, "abce", true},     // found while a longer phrase was under way
      {{"abcde", "cdx"}, "abcdx", true},  // taken up from the middle of a longer phrase
      {{"aab"}, "aaab", true},            // a repeat restarts the phrase one byte on
      {{"abab", "bba"}, "abaaba", false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PhraseSet(row.phrases).anyIn(row.text), row.any) << row.text;
  }
}

TEST(PhraseSet, AgreesWithOneSearchPerPhrase) {
  std::mt19937 random(7);
  const std::string alphabet = "ab\x82\x40\r\n";
  const auto word = [&](std::size_t max) {
    std::string s(random() % (max + 1), ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> phrases(random() % 5);
    for (auto& p : phrases) p = word(4);
    const std::string text = word(12);
    EXPECT_EQ(PhraseSet(phrases).anyIn(text), anyBySearch(text, phrases)) << text;
  }
}

// Many phrases sharing a long start, the case a table of first bytes cannot narrow.
TEST(PhraseSet, PhrasesSharingTheirStartAgreeWithOneSearchPerPhrase) {
  const std::string start(30, 'a');
  std::vector<std::string> phrases;
  for (int i = 0; i < 200; ++i) phrases.push_back(start + std::to_string(i) + "z");
  for (const std::string& text : {start + start + "7z", start + "200z", start + "19z" + start,
                                  std::string(500, 'a') + "123z", std::string(500, 'a')}) {
    EXPECT_EQ(PhraseSet(phrases).anyIn(text), anyBySearch(text, phrases)) << text;
  }
}

}  // namespace
}  // namespace trelvo2::commands
