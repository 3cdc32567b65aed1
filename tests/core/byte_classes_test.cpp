// A set of byte values holds every value added, and the pair screen stops at the first place a
// byte-by-byte look would, sixteen places at a time or not.
#include "core/byte_classes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace trelvo2 {
namespace {

TEST(ByteClasses, HoldsWhatWasAddedAndFewMore) {
  ByteClasses letters;
  for (const char c : std::string("theandxyz")) letters.add(static_cast<unsigned char>(c));
  for (const char c : std::string("theandxyz")) EXPECT_TRUE(letters.mayHold(c)) << c;
  // No high half of the letters is shared with these bytes' high halves.
  for (const unsigned char b : {0x00, 0x20, 0x41, 0x5A, 0x82, 0x9F, 0xA0}) {
    EXPECT_FALSE(letters.mayHold(b)) << int{b};
  }
  ByteClasses all;
  all.addAll();
  for (int b = 0; b < 256; ++b) EXPECT_TRUE(all.mayHold(static_cast<unsigned char>(b)));
}

TEST(ByteClasses, PairScreenStopsWhereALookAtEachByteWould) {
  std::mt19937 random(17);
  for (int round = 0; round < 400; ++round) {
    ByteClasses first;
    ByteClasses second;
    for (int k = random() % 6; k >= 0; --k) first.add(static_cast<unsigned char>(random()));
    if (round % 7 == 0) {
      second.addAll();
    } else {
      for (int k = random() % 6; k >= 0; --k) second.add(static_cast<unsigned char>(random()));
    }
    std::vector<unsigned char> text(1 + random() % 200);
    // Mostly bytes of neither set, so the screen often passes whole blocks.
    for (unsigned char& b : text) b = static_cast<unsigned char>(random() % 4 == 0 ? random() : 0);
    for (std::size_t from = 0; from < text.size(); from += 1 + random() % 20) {
      std::size_t expected = from;
      while (expected + 1 < text.size() &&
             !(first.mayHold(text[expected]) && second.mayHold(text[expected + 1]))) {
        ++expected;
      }
      if (expected + 1 >= text.size()) expected = text.size() - 1;
      EXPECT_EQ(ByteClasses::screenPairs(first, second, text.data(), from, text.size()), expected)
          << "round " << round << " from " << from;
    }
  }
}

}  // namespace
}  // namespace trelvo2
