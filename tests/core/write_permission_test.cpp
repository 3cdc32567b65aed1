// A read-only target refuses the save with the create error; anything else is let through.
#include "core/write_permission.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "support/run_cli.h"

namespace trelvo2 {
namespace {

using testing_support::TempDir;
using testing_support::writeBytes;

TEST(WritePermission, ReadOnlyFileIsRefusedWithTheCreateError) {
  TempDir tmp;
  const std::string path = (tmp / "memo.txt").string();
  writeBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  try {
    requireWritableTarget(path);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()),
              "ファイル \"" + path + "\" を作成できません。" + std::strerror(EACCES));
  }
}

TEST(WritePermission, WritableOrMissingFilesPass) {
  TempDir tmp;
  const std::string path = (tmp / "memo.txt").string();
  EXPECT_NO_THROW(requireWritableTarget(path));
  writeBytes(path, "old");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_NO_THROW(requireWritableTarget(path));
  // A folder is no file to refuse; writing over it fails on its own.
  EXPECT_NO_THROW(requireWritableTarget(tmp.path().string()));
}

}  // namespace
}  // namespace trelvo2
