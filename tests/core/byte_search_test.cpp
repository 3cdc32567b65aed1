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
#include "core/two_way.h"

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

std::string repeated(std::string_view piece, std::size_t times) {
  std::string s;
  for (std::size_t i = 0; i < times; ++i) s += piece;
  return s;
}

// Every occurrence, overlapping ones too, downward and upward, for patterns whose periods and
// repeats pass a screen by first and last bytes everywhere, and for ordinary ones; against a
// naive scan of the upper-cased copy. The two-way search alone is checked on the same table.
TEST(ByteSearch, EveryOccurrenceAgreesWithANaiveScan) {
  const std::string as(3000, 'a');
  struct Row {
    std::string text;
    std::string pattern;
  };
  const Row rows[] = {
      {as, std::string(100, 'a')},  // an occurrence at every byte
      {as, std::string(99, 'a') + "b"},
      {as, "b" + std::string(99, 'a')},
      {as + "b", std::string(97, 'a') + "ba"},
      {as, std::string(60, 'a') + "b" + std::string(60, 'a')},
      {repeated("ab", 1500), repeated("ab", 40) + "a"},
      {repeated("aab", 1000), repeated("aab", 30) + "aa"},
      {repeated("abaababaabaab", 200), "abaababaabaababaababaabaab"},
      {repeated("xAx", 500), repeated("XaX", 40)},            // case ignored: all of it matches
      {repeated("\x82\x81", 800), repeated("\x82\x60", 50)},  // full-width a against A
      {repeated("\x82", 1001) + "\x81"
                                "a",
       repeated("\x82", 200)},  // a run of lead bytes
      {"the quick brown fox jumps over the lazy dog", "the"},
      {"The THE tHe", "the"},
      {"abc", "abcd"},
      {"", "a"},
  };
  for (const Row& row : rows) {
    for (const CaseMode mode : {CaseMode::Sensitive, CaseMode::Ignore}) {
      const bool ignore = mode == CaseMode::Ignore;
      const std::string searched = ignore ? sjis::toUpper(row.text) : row.text;
      const std::string find = ignore ? sjis::toUpper(row.pattern) : row.pattern;
      std::vector<std::size_t> naive;
      for (std::size_t i = 0; i + find.size() <= searched.size(); ++i) {
        if (std::equal(find.begin(), find.end(), searched.begin() + static_cast<long>(i))) {
          naive.push_back(i);
        }
      }
      ByteSearch search(row.text, row.pattern, mode);
      std::vector<std::size_t> down;
      for (std::size_t at = search.next(0); at != ByteSearch::npos; at = search.next(at + 1)) {
        down.push_back(at);
      }
      EXPECT_EQ(down, naive) << row.pattern << (ignore ? " (case ignored)" : "");
      std::vector<std::size_t> up;
      if (!row.text.empty()) {
        for (std::size_t at = search.prev(row.text.size() - 1); at != ByteSearch::npos;
             at = at == 0 ? ByteSearch::npos : search.prev(at - 1)) {
          up.insert(up.begin(), at);
        }
      }
      EXPECT_EQ(up, naive) << row.pattern << (ignore ? " (case ignored)" : "");
      const TwoWay twoWay(find);
      const std::size_t first = naive.empty() ? std::string::npos : naive.front();
      EXPECT_EQ(twoWay.find(searched), first) << row.pattern;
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
