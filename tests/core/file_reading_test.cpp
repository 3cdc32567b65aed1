// Reads that never hold a file twice: a mapped whole file and a file in chunks, with the open
// errors of the ordinary whole-file read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error.h"
#include "core/file_chunks.h"
#include "core/file_io.h"
#include "core/mapped_file.h"
#include "support/run_cli.h"

namespace trelvo2 {
namespace {

using testing_support::TempDir;
using testing_support::writeBytes;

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
  for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>(k * 7 % 251);
  return bytes;
}

TEST(MappedFile, HoldsTheBytesOfAnyFile) {
  TempDir tmp;
  for (const std::size_t size : {0u, 1u, 4096u, 300'000u}) {
    const std::string bytes = someBytes(size);
    writeBytes(tmp / "f.bin", bytes);
    EXPECT_EQ(MappedFile((tmp / "f.bin").string()).bytes(), bytes) << size;
  }
  // A device cannot be mapped: it is read like any other file.
  EXPECT_EQ(MappedFile("/dev/null").bytes(), "");
}

TEST(FileChunks, GivesWholeChunksUntilTheEnd) {
  TempDir tmp;
  const std::string bytes = someBytes(100'000);
  writeBytes(tmp / "f.bin", bytes);
  FileChunks file((tmp / "f.bin").string());
  EXPECT_EQ(file.size(), bytes.size());
  std::string read;
  for (std::string_view chunk = file.next(30'000); !chunk.empty(); chunk = file.next(30'000)) {
    EXPECT_TRUE(chunk.size() == 30'000 || read.size() + chunk.size() == bytes.size());
    read.append(chunk);
  }
  EXPECT_EQ(read, bytes);
}

TEST(FileReaders, FailWithTheWholeFileReadsErrors) {
  TempDir tmp;
  for (const std::string& path : {(tmp / "missing.txt").string(), tmp.path().string()}) {
    const std::string expected = errorOf([&] { readWholeFile(path); });
    ASSERT_NE(expected, "(no error)");
    EXPECT_EQ(errorOf([&] { MappedFile file(path); }), expected);
    EXPECT_EQ(errorOf([&] { FileChunks file(path); }), expected);
  }
}

}  // namespace
}  // namespace trelvo2
