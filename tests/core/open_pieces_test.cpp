// A text read in pieces, from a file at known places or from a pipe front to back, gives Open's
// text, cut only after a CR LF; a file's pieces read in any order give the same pieces.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/document_file.h"
#include "core/file_io.h"
#include "core/open_pieces.h"
#include "core/text_buffer.h"

namespace trelvo2 {
namespace {

std::string openedText(const std::string& bytes, bool raw) {
  if (raw) return bytes;
  TextBuffer doc;
  loadDocumentBytes(bytes, doc);
  return doc.Text();
}

// Bytes where breaks of every kind stand next to each other and to double-byte characters.
std::string randomBytes(std::mt19937& random, std::size_t size) {
  static const char kBytes[] = {'a', '\r', '\n', '\0', '\x82', '\xA0', '\r', '\n'};
  std::string bytes(size, 'a');
  for (char& c : bytes) c = kBytes[random() % sizeof kBytes];
  return bytes;
}

struct Read {
  std::vector<std::string> pieces;  // by number
  bool endedAfter = false;          // the piece after the last one reads false
};

Read readAll(OpenPieces& pieces, bool shuffled, std::mt19937& random) {
  Read read;
  std::string piece;
  for (std::size_t n = 0; pieces.read(n, piece); ++n) read.pieces.push_back(piece);
  read.endedAfter = !pieces.read(read.pieces.size(), piece) && piece.empty();
  if (shuffled) {
    std::vector<std::size_t> order(read.pieces.size());
    for (std::size_t n = 0; n < order.size(); ++n) order[n] = n;
    std::shuffle(order.begin(), order.end(), random);
    for (const std::size_t n : order) {
      EXPECT_TRUE(pieces.read(n, piece));
      EXPECT_EQ(piece, read.pieces[n]) << "piece " << n << " read out of order";
    }
  }
  return read;
}

// Only the text's last line may lack its break; empty pieces may follow it, inside that line.
void expectOpened(const Read& read, const std::string& opened, const std::string& where) {
  std::string joined;
  std::size_t lastFilled = 0;
  for (std::size_t n = 0; n < read.pieces.size(); ++n) {
    if (!read.pieces[n].empty()) lastFilled = n;
  }
  for (std::size_t n = 0; n < read.pieces.size(); ++n) {
    const std::string& piece = read.pieces[n];
    if (n < lastFilled && !piece.empty()) {
      EXPECT_TRUE(piece.ends_with("\r\n")) << where << ": piece " << n << " cuts a line";
    }
    joined += piece;
  }
  EXPECT_EQ(joined, opened) << where;
  EXPECT_TRUE(read.endedAfter) << where;
}

TEST(OpenPieces, FileAndPipeGiveOpensTextCutAfterBreaks) {
  std::mt19937 random(20261217);
  // Short texts, long ones, and lines longer than a read's first look past a piece's end.
  const std::string longLine = "a\r\n" + std::string(10000, '\x82') + "\r\r\n" + "b";
  for (int round = 0; round < 44; ++round) {
    const std::string bytes = round == 0   ? longLine
                              : round < 40 ? randomBytes(random, random() % 40)
                                           : randomBytes(random, 3000);
    for (const bool raw : {false, true}) {
      const std::string opened = openedText(bytes, raw);
      for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                                          std::size_t{1 + random() % 64}, std::size_t{5000}}) {
        const std::string where = "round " + std::to_string(round) + (raw ? " raw" : "") +
                                  " in pieces of " + std::to_string(pieceSize);
        const int file = ::memfd_create("text", MFD_CLOEXEC);
        ASSERT_TRUE(file >= 0 && writeAll(file, bytes));
        ASSERT_EQ(::lseek(file, 0, SEEK_SET), 0);
        OpenPieces fromFile(file, "text", pieceSize, raw);
        EXPECT_TRUE(fromFile.readsAtOnce());
        expectOpened(readAll(fromFile, true, random), opened, "file " + where);
        EXPECT_EQ(::lseek(file, 0, SEEK_CUR), static_cast<off_t>(bytes.size())) << where;
        ::close(file);

        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        std::thread feed([&] {
          writeAll(pipe[1], bytes);
          ::close(pipe[1]);
        });
        OpenPieces fromPipe(pipe[0], "text", pieceSize, raw);
        EXPECT_FALSE(fromPipe.readsAtOnce());
        expectOpened(readAll(fromPipe, false, random), opened, "pipe " + where);
        feed.join();
        ::close(pipe[0]);
      }
    }
  }
}

// Bytes already taken from the descriptor come first: a pipe's are kept, a file's read again
// from where they stood.
TEST(OpenPieces, BytesAlreadyTakenComeFirst) {
  std::mt19937 random(7);
  const std::string bytes = "x\r\nab\rc\nd\r\n";
  const int file = ::memfd_create("text", MFD_CLOEXEC);
  ASSERT_TRUE(file >= 0 && writeAll(file, "skipped" + bytes));
  ASSERT_EQ(::lseek(file, 7 + 3, SEEK_SET), 10);
  OpenPieces fromFile(file, "text", 2, false, bytes.substr(0, 3));
  expectOpened(readAll(fromFile, true, random), openedText(bytes, false), "file");
  ::close(file);

  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
  ASSERT_TRUE(writeAll(pipe[1], bytes.substr(3)));
  ::close(pipe[1]);
  OpenPieces fromPipe(pipe[0], "text", 2, false, bytes.substr(0, 3));
  expectOpened(readAll(fromPipe, false, random), openedText(bytes, false), "pipe");
  ::close(pipe[0]);
}

}  // namespace
}  // namespace trelvo2
