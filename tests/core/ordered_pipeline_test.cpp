// Pieces read and worked on by several threads are written in their order, and a failure stops
// the writing where the contract says, on every way of sharing the work.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ordered_pipeline.h"

namespace trelvo2 {
namespace {

constexpr std::size_t kPieces = 40;
// A stage whose failure field stays at kNever has no piece named to make it throw.
constexpr std::size_t kNever = kNoPiece;

struct Failures {
  std::size_t read = kNever;  // read of this piece throws
  std::size_t work = kNever;
  std::size_t write = kNever;
  // By default a read gives true for pieces 0 through 39 and false at 40, so 40 pieces are
  // written.
  std::size_t end = kPieces;  // read of this piece gives false
};

struct Outcome {
  std::vector<std::size_t> written;
  std::string failure;
};

// Each stage runs as a callback. Reads are checked for order only when they are not done at once,
// and so is work; writes are only recorded, and the test compares them in their arrival order.
Outcome run(unsigned workers, bool readsAtOnce, bool worksAtOnce, const Failures& failures) {
  Outcome outcome;
  std::atomic<bool> readInOrder = true;
  std::atomic<std::size_t> lastRead = 0;
  std::atomic<bool> workedInOrder = true;
  std::atomic<std::size_t> lastWorked = 0;
  try {
    runOrdered<std::size_t>(
        workers, readsAtOnce, worksAtOnce,
        [&](std::size_t n, std::size_t& piece) {
          // exchange stores n and returns the number read before it. After piece 4, reading piece
          // 5 gives back 4, which is 5 - 1, so the order holds; any gap or reversal clears the
          // flag.
          if (n != 0 && lastRead.exchange(n) != n - 1) readInOrder = false;
          if (n == failures.read) throw std::runtime_error("read " + std::to_string(n));
          piece = n;
          // With end = 17, the read of piece 17 gives false, so only pieces 0 through 16 are
          // expected in writing.
          return n < failures.end;
        },
        [&](std::size_t& piece) {
          if (piece != 0 && lastWorked.exchange(piece) != piece - 1) workedInOrder = false;
          if (piece == failures.work) throw std::runtime_error("work " + std::to_string(piece));
        },
        [&](std::size_t& piece) {
          if (piece == failures.write) throw std::runtime_error("write " + std::to_string(piece));
          outcome.written.push_back(piece);
        });
  } catch (const std::exception& e) {
    // Only one failure message is kept, and the cases expect it to be the one that stopped the
    // writing.
    outcome.failure = e.what();
  }
  // Stages allowed to run at once may see pieces out of order, so order is asserted only for
  // sequential reads or sequential work.
  if (!readsAtOnce) EXPECT_TRUE(readInOrder);
  if (!worksAtOnce) EXPECT_TRUE(workedInOrder);
  return outcome;
}

// For example, firstPieces(3) is {0, 1, 2}, the prefix every case expects to have been written.
std::vector<std::size_t> firstPieces(std::size_t count) {
  std::vector<std::size_t> pieces(count);
  for (std::size_t n = 0; n < count; ++n) pieces[n] = n;
  return pieces;
}

TEST(OrderedPipeline, WritesInOrderAndStopsAtAFailure) {
  struct Case {
    const char* name;
    Failures failures;
    std::size_t written;  // the pieces 0 .. written - 1
    const char* failure;
  };
  // In the last case, writing stops at piece 17, so the work failure planned for piece 20 must not
  // replace "write 17" as the reported failure.
  const Case cases[] = {
      {"all", {}, kPieces, ""},
      {"input ends", {.end = 17}, 17, ""},
      {"empty input", {.end = 0}, 0, ""},
      {"read fails", {.read = 17}, 17, "read 17"},
      {"work fails", {.work = 17}, 17, "work 17"},
      {"write fails", {.write = 17}, 17, "write 17"},
      {"work fails after a failed write", {.work = 20, .write = 17}, 17, "write 17"},
  };
  for (const Case& c : cases) {
    for (const unsigned workers : {1U, 2U, 4U}) {
      for (const bool readsAtOnce : {false, true}) {
        for (const bool worksAtOnce : {false, true}) {
          const Outcome outcome = run(workers, readsAtOnce, worksAtOnce, c.failures);
          const std::string where = std::string(c.name) + " on " + std::to_string(workers) +
                                    (readsAtOnce ? " reading at once" : "") +
                                    (worksAtOnce ? " working at once" : "");
          EXPECT_EQ(outcome.written, firstPieces(c.written)) << where;
          EXPECT_EQ(outcome.failure, c.failure) << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace trelvo2
