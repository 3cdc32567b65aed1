// The recent files: newest first, ten at most, and every name back as its bytes from the
// settings file.
#include "core/recent_files.h"

#include <gtest/gtest.h>

#include "support/run_cli.h"

namespace trelvo2 {
namespace {

using testing_support::TempDir;

TEST(RecentFiles, NewestFirstTenAtMostNoTwice) {
  RecentFiles recent;
  for (int i = 0; i < 12; ++i) recent.add("/f" + std::to_string(i));
  recent.add("/f5");
  ASSERT_EQ(recent.names().size(), RecentFiles::kMax);
  EXPECT_EQ(recent.names().front(), "/f5");
  EXPECT_EQ(recent.names()[1], "/f11");
  EXPECT_EQ(recent.names().back(), "/f2");  // f5 moved up, nothing dropped
  recent.remove("/f11");
  EXPECT_EQ(recent.names()[1], "/f10");
}

TEST(RecentFiles, NamesSurviveTheSettingsFileByteForByte) {
  const std::vector<std::string> names = {
      "/tmp/\x95\x5C\x83\x5C.txt",  // Shift_JIS with trail bytes 0x5C
      "/tmp/\xE8\xA1\xA8.txt",      // UTF-8
      " /lead and trail ",          // blanks at both ends
      "/a%41;b\"c'\r\nd\te",        // what the file would read otherwise
  };
  TempDir tmp;
  const std::string file = (tmp / "s.ini").string();
  RecentFiles recent;
  for (auto it = names.rbegin(); it != names.rend(); ++it) recent.add(*it);
  IniFile ini = IniFile::load(file);
  ini.writeString("RecentFiles", "File7", "#/stale#");  // from a longer list written before
  recent.write(ini);
  ini.save();

  RecentFiles read;
  read.add("/gone");
  read.read(IniFile::load(file));
  EXPECT_EQ(read.names(), names);
}

TEST(RecentFiles, AnEmptyListAddsNoSection) {
  TempDir tmp;
  const std::string file = (tmp / "s.ini").string();
  IniFile ini = IniFile::load(file);
  RecentFiles().write(ini);
  EXPECT_EQ(ini.readString("RecentFiles", "Count", "none"), "none");
}

}  // namespace
}  // namespace trelvo2
