#include "core/ini_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/settings_path.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "trelvo2-ini-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "trelvo2.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void put(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
  std::string contents() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
  std::string path_;
};

struct ReadCase {
  const char* section;
  const char* key;
  std::string expected;
};

TEST_F(IniFileTest, ReadsValuesByTheProfileRules) {
  put("Orphan=before any section\r\n"
      "[Print]\r\n"
      "Yohaku_T=  12.5  \r\n"
      "Yohaku_L=\"  quoted  \"\r\n"
      "Yohaku_B='single'\r\n"
      "Yohaku_R=\"\"twice\"\"\r\n"
      "Mixed=\"a'\r\n"
      "Empty=\r\n"
      "Inner=a  b\r\n"
      "Dup=first\r\n"
      "dup=second\r\n"
      "NoEquals\r\n"
      "\r\n"
      "[File]\r\n"
      "Dir=/home/u/文書\r\n"
      "[\x83\x5D]\r\n"  // "ゾ": its trail byte is "]"
      "Key=sjis section\r\n");
  const IniFile ini(path_);
  const std::vector<ReadCase> cases = {
      {"Print", "Yohaku_T", "12.5"},
      {"PRINT", "yohaku_t", "12.5"},
      {"Print", "Yohaku_L", "  quoted  "},
      {"Print", "Yohaku_B", "single"},
      {"Print", "Yohaku_R", "\"twice\""},
      {"Print", "Mixed", "\"a'"},
      {"Print", "Empty", ""},
      {"Print", "Inner", "a  b"},
      {"Print", "Dup", "first"},
      {"Print", "Dir", "<default>"},
      {"Print", "NoEquals", "<default>"},
      {"Print", "Orphan", "<default>"},
      {"File", "Dir", "/home/u/文書"},
      {"Missing", "Key", "<default>"},
      {"\x83\x5D", "Key", "sjis section"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.readString(c.section, c.key, "<default>"), c.expected)
        << c.section << "/" << c.key;
  }
}

TEST_F(IniFileTest, MissingFileGivesEveryDefault) {
  const IniFile ini(path_);
  EXPECT_EQ(ini.readString("Print", "Yohaku_T", "0"), "0");
  EXPECT_EQ(ini.readInteger("RichEdit", "richtabwidth", 8), 8);
  EXPECT_TRUE(ini.readBool("Menu", "Mtoolbar", true));
  EXPECT_TRUE(ini.readHistory(kFindHistory).empty());
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(IniFileTest, ReadsAtMost2047BytesWithoutSplittingACharacter) {
  put("[S]\r\nA=" + std::string(3000, 'a') + "\r\nB=" + std::string(2046, 'b') + "\x82\xA0" +
      "tail\r\nC=\"" + std::string(2047, 'c') + "\"\r\n");
  const IniFile ini(path_);
  EXPECT_EQ(ini.readString("S", "A", ""), std::string(2047, 'a'));
  EXPECT_EQ(ini.readString("S", "B", ""), std::string(2046, 'b'));
  EXPECT_EQ(ini.readString("S", "C", ""), std::string(2047, 'c'));
}

struct WriteCase {
  const char* name;
  std::string before;  // "<none>": no file
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

TEST_F(IniFileTest, WritesInPlaceOrAppends) {
  const std::vector<WriteCase> cases = {
      {"new file", "<none>", "Form", "Left", "10", "[Form]\r\nLeft=10\r\n"},
      {"in place, any case", "[Form]\r\nLeft=1\r\nTop=2\r\n", "FORM", "left", "10",
       "[Form]\r\nLeft=10\r\nTop=2\r\n"},
      {"end of its section", "[Form]\r\nLeft=1\r\n\r\n[Menu]\r\nM=1\r\n", "Form", "Top", "5",
       "[Form]\r\nLeft=1\r\nTop=5\r\n\r\n[Menu]\r\nM=1\r\n"},
      {"new section at the end", "[Form]\r\nLeft=1\r\n", "Menu", "Mtoolbar", "1",
       "[Form]\r\nLeft=1\r\n[Menu]\r\nMtoolbar=1\r\n"},
      {"keeps LF breaks", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
      {"no final break", "[A]\r\nx=1", "A", "x", "3", "[A]\r\nx=3\r\n"},
      {"keeps other lines", "; note\r\n[A]\r\njunk\r\nx=1\r\n", "A", "x", "",
       "; note\r\n[A]\r\njunk\r\nx=\r\n"},
      {"value cut at a line break", "", "A", "x", "one\r\ntwo", "[A]\r\nx=one\r\n"},
  };
  for (const auto& c : cases) {
    fs::remove(path_);
    if (c.before != "<none>") put(c.before);
    IniFile(path_).writeString(c.section, c.key, c.value);
    EXPECT_EQ(contents(), c.after) << c.name;
  }
  // The temporary file never stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, IntegerAndFlagForms) {
  put("[N]\r\ndec=42\r\nneg=-7\r\nhex=0x10\r\nupperX=0X1f\r\ndollar=$10\r\nquoted='0x10'\r\n"
      "bareX=x10\r\nyes=yes\r\ntrail=12abc\r\nempty=\r\nbig=99999999999\r\nzero=0\r\n");
  const IniFile ini(path_);
  const std::vector<std::pair<const char*, int>> integers = {
      {"dec", 42},    {"neg", -7},   {"hex", 16},  {"upperX", 31}, {"dollar", 16},
      {"quoted", 16}, {"bareX", -1}, {"yes", -1},  {"trail", -1},  {"empty", -1},
      {"big", -1},    {"zero", 0},   {"none", -1},
  };
  for (const auto& [key, expected] : integers) {
    EXPECT_EQ(ini.readInteger("N", key, -1), expected) << key;
  }
  const std::vector<std::pair<const char*, bool>> flagsWhenDefaultIsTrue = {
      {"dec", true}, {"zero", false}, {"hex", true}, {"yes", true}, {"none", true}};
  for (const auto& [key, expected] : flagsWhenDefaultIsTrue) {
    EXPECT_EQ(ini.readBool("N", key, true), expected) << key;
  }
  EXPECT_FALSE(ini.readBool("N", "yes", false));

  IniFile out(path_);
  out.writeInteger("W", "i", -12);
  out.writeBool("W", "t", true);
  out.writeBool("W", "f", false);
  EXPECT_EQ(ini.readString("W", "i", ""), "-12");
  EXPECT_EQ(ini.readString("W", "t", ""), "1");
  EXPECT_EQ(ini.readString("W", "f", ""), "0");
}

TEST_F(IniFileTest, HistoryMarksAreReadBySection) {
  put("[GrepR]\r\nDriveCount=4\r\nItems_0=#  a  #\r\nItems_1=abc\r\nItems_2=#\r\n"
      "[RenzokuDelete]\r\nListCount=4\r\nItems_0=#  a  "
      "#\r\nItems_1=abc\r\nItems_2=\x82\xA0x\x82\xA0\r\n"
      "Items_3=a\r\n");
  const IniFile ini(path_);
  EXPECT_EQ(ini.readHistory(kReplaceSearchHistory),
            (std::vector<std::string>{"  a  ", "abc", "", ""}));
  EXPECT_EQ(ini.readHistory(kRenzokuDeleteList), (std::vector<std::string>{"  a  ", "b", "x", ""}));
  EXPECT_TRUE(ini.readHistory(kReplaceTextHistory).empty());
}

TEST_F(IniFileTest, HistoriesAreCappedAndRoundTrip) {
  std::vector<std::string> many;
  for (int k = 0; k < 30; ++k) many.push_back(" s" + std::to_string(k) + " ");
  IniFile ini(path_);
  ini.writeHistory(kReplaceSearchHistory, many);
  ini.writeHistory(kReplaceTextHistory, many);
  ini.writeHistory(kFindHistory, many);
  ini.writeHistory(kRenzokuDeleteList, many);

  EXPECT_EQ(ini.readString("GrepR", "DriveCount", ""), "20");
  EXPECT_EQ(ini.readString("GrepR", "Items_0", ""), "# s0 #");
  EXPECT_EQ(ini.readString("GrepR", "Items_19", ""), "# s19 #");
  EXPECT_EQ(ini.readString("GrepR", "Items_20", "<none>"), "<none>");
  EXPECT_EQ(ini.readString("GrepR", "DriveCount2", ""), "20");
  EXPECT_EQ(ini.readString("FindDialogEx", "Count", ""), "21");
  EXPECT_EQ(ini.readString("FindDialogEx", "Items_21", "<none>"), "<none>");
  EXPECT_EQ(ini.readString("RenzokuDelete", "ListCount", ""), "30");

  const std::vector<std::string> first20(many.begin(), many.begin() + 20);
  EXPECT_EQ(ini.readHistory(kReplaceSearchHistory), first20);
  EXPECT_EQ(ini.readHistory(kReplaceTextHistory), first20);
  EXPECT_EQ(ini.readHistory(kFindHistory).size(), 21u);
  EXPECT_EQ(ini.readHistory(kRenzokuDeleteList), many);

  // A shorter history leaves the old entries in the file, but the count hides them.
  ini.writeHistory(kRenzokuDeleteList, {"x"});
  EXPECT_EQ(ini.readHistory(kRenzokuDeleteList), std::vector<std::string>{"x"});
  EXPECT_EQ(ini.readString("RenzokuDelete", "Items_29", ""), "# s29 #");
}

TEST_F(IniFileTest, DamagedCountReadsNoMoreThanTheFileHolds) {
  put("[FindDialogEx]\r\nCount=2000000000\r\nItems_0=#a#\r\n");
  EXPECT_EQ(IniFile(path_).readHistory(kFindHistory), (std::vector<std::string>{"a", "", ""}));
  put("[FindDialogEx]\r\nCount=-3\r\nItems_0=#a#\r\n");
  EXPECT_TRUE(IniFile(path_).readHistory(kFindHistory).empty());
}

TEST_F(IniFileTest, UnwritablePlaceRaisesTheWriteMessage) {
  const std::string asDirectory = (dir_ / "folder.ini").string();
  fs::create_directory(asDirectory);
  std::ofstream(dir_ / "plain") << "x";
  const std::string underFile = (dir_ / "plain" / "trelvo2.ini").string();
  for (const auto& target : {asDirectory, underFile}) {
    IniFile ini(target);
    try {
      ini.writeString("Form", "Left", "1");
      ADD_FAILURE() << "no error for " << target;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), target + " に書き込めません");
    }
    EXPECT_THROW(ini.writeHistory(kFindHistory, {"a"}), Error);
    EXPECT_EQ(ini.readString("Form", "Left", "d"), "d");
  }
  EXPECT_TRUE(fs::is_directory(asDirectory));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(IniFileTest, WriteCreatesTheSettingsFolder) {
  const std::string nested = (dir_ / "config" / "trelvo2" / "trelvo2.ini").string();
  IniFile(nested).writeString("System", "Program", "Trelvo");
  EXPECT_EQ(IniFile(nested).readString("system", "program", ""), "Trelvo");
}

struct PlaceCase {
  const char* name;
  SettingsPlaceFacts facts;
  std::string expected;
};

TEST(IniSettingsPlace, BesideProgramOrInConfigFolder) {
  const std::vector<PlaceCase> cases = {
      {"writable folder", {"/opt/t/trelvo2", true, false, "/x", "/home/u"}, "/opt/t/trelvo2.ini"},
      {"extension replaced", {"/opt/t/prog.exe", true, false, "", ""}, "/opt/t/prog.ini"},
      {"file already there",
       {"/usr/bin/trelvo2", false, true, "", "/home/u"},
       "/usr/bin/trelvo2.ini"},
      {"XDG folder",
       {"/usr/bin/trelvo2", false, false, "/cfg", "/home/u"},
       "/cfg/trelvo2/trelvo2.ini"},
      {"default config",
       {"/usr/bin/trelvo2", false, false, "", "/home/u"},
       "/home/u/.config/trelvo2/trelvo2.ini"},
      {"relative XDG ignored",
       {"/usr/bin/trelvo2", false, false, "rel", "/home/u"},
       "/home/u/.config/trelvo2/trelvo2.ini"},
      {"no home at all", {"/usr/bin/trelvo2", false, false, "", ""}, "/usr/bin/trelvo2.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(settingsFilePath(c.facts), c.expected) << c.name;
}

}  // namespace
}  // namespace trelvo2
