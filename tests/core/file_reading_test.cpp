// The whole-file read of a load that sees the file as it was opened, and a file in chunks, with
// the open errors of the ordinary whole-file read; a file shortened while it is read is an error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "core/error.h"
#include "core/file_chunks.h"
#include "core/file_io.h"
#include "support/run_cli.h"

namespace trelvo2 {
namespace {

using testing_support::TempDir;
using testing_support::writeBytes;

// Runs read and returns the thrown Error's text, or "(no error)" when nothing is thrown.
std::string errorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

std::string someBytes(std::size_t size) {
  std::string bytes(size, '\0');
  // Byte k is k * 7 % 251, so byte 40 is 280 % 251 = 29; the values do not repeat in step with
  // 4096-byte blocks, so a shifted or lost chunk shows up.
  for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>(k * 7 % 251);
  return bytes;
}

TEST(ReadFileAsOpened, HoldsTheBytesOfAnyFile) {
  TempDir tmp;
  for (const std::size_t size : {0u, 1u, 4096u, 300'000u}) {
    const std::string bytes = someBytes(size);
    writeBytes(tmp / "f.bin", bytes);
    EXPECT_EQ(readFileAsOpened((tmp / "f.bin").string()), bytes) << size;
  }
  // /dev/null reports size 0 and reads as empty.
  EXPECT_EQ(readFileAsOpened("/dev/null"), "");
}

// Another program cuts the file short between the open and the read.
TEST(ReadFileAsOpened, AFileShortenedMeanwhileIsAReadError) {
  TempDir tmp;
  const std::string path = (tmp / "f.bin").string();
  writeBytes(path, someBytes(10'000));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct stat st {};
  ASSERT_EQ(::fstat(fd, &st), 0);
  // The file shrinks to 4,000 bytes after fstat recorded 10,000. readFdAsOpened, asked for
  // st.st_size bytes, finds the end too early and must throw the open error with EIO.
  std::filesystem::resize_file(path, 4'000);
  EXPECT_EQ(errorOf([&] { readFdAsOpened(fd, path, st.st_size); }), openError(path, EIO));
  ::close(fd);
}

TEST(FileChunks, TellsAFileShortenedMeanwhile) {
  TempDir tmp;
  const std::string path = (tmp / "f.bin").string();
  writeBytes(path, someBytes(10'000));
  FileChunks whole(path);
  // Asking for 20,000 bytes of a 10,000-byte file gives all of it, and reaching the size seen at
  // opening is no short end.
  EXPECT_EQ(whole.next(20'000).size(), 10'000u);
  EXPECT_FALSE(whole.endedShort());
  // cut is opened before the resize, so it still expects 10,000 bytes and reports endedShort after
  // getting only 4,000.
  FileChunks cut(path);
  std::filesystem::resize_file(path, 4'000);
  EXPECT_EQ(cut.next(20'000).size(), 4'000u);
  EXPECT_TRUE(cut.endedShort());
}

TEST(FileChunks, GivesWholeChunksUntilTheEnd) {
  TempDir tmp;
  const std::string bytes = someBytes(100'000);
  writeBytes(tmp / "f.bin", bytes);
  FileChunks file((tmp / "f.bin").string());
  EXPECT_EQ(file.size(), bytes.size());
  std::string read;
  for (std::string_view chunk = file.next(30'000); !chunk.empty(); chunk = file.next(30'000)) {
    // Every chunk is full but the last: 100,000 bytes in 30,000-byte steps give three full chunks,
    // one of 10,000, then an empty one that ends the loop.
    EXPECT_TRUE(chunk.size() == 30'000 || read.size() + chunk.size() == bytes.size());
    read.append(chunk);
  }
  EXPECT_EQ(read, bytes);
}

TEST(FileReaders, FailWithTheWholeFileReadsErrors) {
  TempDir tmp;
  // A missing file and a folder: all three readers must fail with readWholeFile's exact text, and
  // FileChunks already fails in its constructor.
  for (const std::string& path : {(tmp / "missing.txt").string(), tmp.path().string()}) {
    const std::string expected = errorOf([&] { readWholeFile(path); });
    ASSERT_NE(expected, "(no error)");
    EXPECT_EQ(errorOf([&] { readFileAsOpened(path); }), expected);
    EXPECT_EQ(errorOf([&] { FileChunks file(path); }), expected);
  }
}

}  // namespace
}  // namespace trelvo2
