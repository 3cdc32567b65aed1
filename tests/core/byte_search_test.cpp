// Searching at any byte, with case ignored read from the text in place, checked against plain
// scans of the upper-cased copy; and the phrase replacement built on it, in place and copied.
#include "core/byte_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/phrase.h"
#include "core/sjis.h"

namespace trelvo2 {
namespace {

// Bytes at the upper-casing's edges: lower and upper letters, the full-width ａ (82 81) and ｚ
// (82 9A), lead-byte values that run on (81, 82, E0), bytes that only trail (60, 7A) and
// bytes that never do (blank, CR).
const std::string kBytes = "aAzZ \r\x82\x81\x9A\xE0\x60\x7A";

// Mostly lead-byte values that upper-case as trail bytes: long runs that pair off, where a
// replacement written in place would change how the bytes after it pair if they were read again.
const std::string kLeadRuns = "a\x82\x82\x82\x81 ";

std::string randomText(std::mt19937& random, std::size_t most, const std::string& bytes = kBytes) {
  std::string s(random() % (most + 1), ' ');
  for (char& c : s) c = bytes[random() % bytes.size()];
  return s;
}

TEST(UpperCasedBytes, EveryByteAsTheCopyHasItInAnyOrder) {
  std::mt19937 random(11);
  for (int i = 0; i < 300; ++i) {
    const std::string text = randomText(random, 100);
    const std::string upper = sjis::toUpper(text);
    std::vector<std::size_t> order(text.size());
    std::iota(order.begin(), order.end(), 0);
    if (i % 3 == 1) std::reverse(order.begin(), order.end());
    if (i % 3 == 2) std::shuffle(order.begin(), order.end(), random);
    sjis::UpperCasedBytes bytes(text);
    for (const std::size_t p : order) {
      ASSERT_EQ(bytes.at(p), static_cast<unsigned char>(upper[p])) << p << " in " << text;
      const std::size_t n = random() % (text.size() - p + 1);
      ASSERT_TRUE(bytes.equalAt(p, std::string_view(upper).substr(p, n))) << p;
    }
  }
}

TEST(ByteSearch, AgreesWithScansOfTheUpperCasedCopy) {
  std::mt19937 random(5);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = randomText(random, 90);
    const std::string pattern = randomText(random, 3);
    const CaseMode mode = i % 2 == 0 ? CaseMode::Ignore : CaseMode::Sensitive;
    const std::string searched = mode == CaseMode::Ignore ? sjis::toUpper(text) : text;
    const std::string find = mode == CaseMode::Ignore ? sjis::toUpper(pattern) : pattern;
    ByteSearch search(text, pattern, mode);
    // Every start position, downward and upward, on one search.
    for (std::size_t from = 0; from <= text.size(); ++from) {
      const std::size_t expected = find.empty() ? std::string::npos : searched.find(find, from);
      ASSERT_EQ(search.next(from), expected) << text << " / " << pattern << " from " << from;
    }
    for (std::size_t last = text.size(); last-- > 0;) {
      const std::size_t expected = find.empty() ? std::string::npos : searched.rfind(find, last);
      ASSERT_EQ(search.prev(last), expected) << text << " / " << pattern << " up to " << last;
    }
  }
}

// Occurrences at character starts, left to right without overlap, found on the upper-cased copy
// one position at a time; the filter here takes those not preceded by "A".
std::string replacedByScan(const std::string& text, const std::string& phrase,
                           const std::string& replacement, CaseMode mode, bool filtered) {
  const std::string searched = mode == CaseMode::Ignore ? sjis::toUpper(text) : text;
  const std::string find = mode == CaseMode::Ignore ? sjis::toUpper(phrase) : phrase;
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool taken = !find.empty() && searched.compare(i, find.size(), find) == 0 &&
                       !(filtered && i > 0 && searched[i - 1] == 'A');
    if (taken) {
      out += replacement;
      // The scan goes on at the first character start at or after the occurrence's end.
      std::size_t next = i;
      while (next < i + find.size()) next += sjis::charLength(text, next);
      out += text.substr(i + find.size(), next - i - find.size());
      i = next;
    } else {
      const std::size_t length = sjis::charLength(text, i);
      out += text.substr(i, length);
      i += length;
    }
  }
  return out;
}

TEST(Phrase, ReplacementsAgreeWithAScanOfTheCopy) {
  std::mt19937 random(3);
  const PhraseFilter notAfterA = [](ByteSearch& searched, std::size_t at) {
    return at == 0 || searched.at(at - 1) != 'A';
  };
  for (int i = 0; i < 8000; ++i) {
    const std::string& bytes = i % 8 < 4 ? kBytes : kLeadRuns;
    const std::string text = randomText(random, 60, bytes);
    const std::string phrase = randomText(random, 3, bytes);
    const std::string replacement = randomText(random, 4, bytes);
    const CaseMode mode = i % 2 == 0 ? CaseMode::Ignore : CaseMode::Sensitive;
    const bool filtered = i % 4 < 2;
    const PhraseFilter& accept = filtered ? notAfterA : PhraseFilter();
    const std::string expected = replacedByScan(text, phrase, replacement, mode, filtered);
    ReplaceCount copied;
    ASSERT_EQ(replacedCopy(text, phrase, replacement, copied, mode, accept), expected)
        << text << " / " << phrase << " / " << replacement;
    if (replacement.size() <= phrase.size()) {
      std::string inPlace = text;
      const ReplaceCount rewritten = replaceInPlace(inPlace, phrase, replacement, mode, accept);
      ASSERT_EQ(inPlace, expected) << text << " / " << phrase << " / " << replacement;
      ASSERT_EQ(rewritten.count, copied.count);
      ASSERT_EQ(rewritten.end, copied.end);
    } else {
      const auto at = findEveryPhrase(text, phrase, mode, accept, 0, text.size());
      ASSERT_TRUE(at.has_value());
      // Grown in the text's own storage, and built anew when the storage is too small.
      for (const bool spare : {true, false}) {
        std::string grown = text;
        if (spare) grown.reserve(text.size() * 4 + 16);
        const ReplaceCount rewritten = replaceAt(grown, *at, phrase.size(), replacement);
        ASSERT_EQ(grown, expected) << text << " / " << phrase << " / " << replacement;
        ASSERT_EQ(rewritten.count, copied.count);
        ASSERT_EQ(rewritten.end, copied.end);
      }
    }
  }
}

TEST(Phrase, FindEveryPhraseGivesUpPastItsLimit) {
  EXPECT_EQ(findEveryPhrase("abab", "ab", CaseMode::Sensitive, {}, 0, 2),
            (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(findEveryPhrase("abab", "ab", CaseMode::Sensitive, {}, 1, 2),
            (std::vector<std::size_t>{2}));
  EXPECT_EQ(findEveryPhrase("ababab", "ab", CaseMode::Sensitive, {}, 0, 2), std::nullopt);
  EXPECT_EQ(findEveryPhrase("", "ab", CaseMode::Sensitive, {}, 0, 0), (std::vector<std::size_t>{}));
}

}  // namespace
}  // namespace trelvo2
