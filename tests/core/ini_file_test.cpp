/*
 * Tests IniFile, the settings file, and settingsFilePath, which picks where that file lives.
 * Sections and keys are looked up without regard to case, and the first of two matching keys wins.
 * Values are trimmed, lose one pair of matching quotes and are capped at 2047 bytes. Writes change
 * only the copy in memory until save() puts the whole file in place with one rename. A key's line
 * is replaced in place, a new key goes at the end of its section, and a new section goes at the
 * end of the file; other lines and their breaks stay. Histories are counted lists of #-wrapped
 * Items_n keys.
 */
#include "core/ini_file.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/settings_path.h"
#include "support/scoped_env.h"

namespace trelvo2 {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder from mkdtemp and the ini path inside it; TearDown removes the
// folder with all it holds.
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the XXXXXX in the buffer, so pattern then holds the name of the folder it
    // created.
    std::string pattern = (fs::temp_directory_path() / "trelvo2-ini-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "trelvo2.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Binary mode keeps CR LF and other bytes exactly as given.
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

// A key before any section, a line without "=" and a key of another section are not found. Only
// the outer pair of matching quotes is removed, so ""twice"" keeps its inner quotes and an
// unmatched "a' stays whole.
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
  const IniFile ini = IniFile::load(path_);
  // The last case needs the section name read by characters, since ending it at the byte "]" would
  // cut the name.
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
  const IniFile ini = IniFile::load(path_);
  EXPECT_EQ(ini.readString("Print", "Yohaku_T", "0"), "0");
  EXPECT_EQ(ini.readInteger("RichEdit", "richtabwidth", 8), 8);
  EXPECT_TRUE(ini.readBool("Menu", "Mtoolbar", true));
  EXPECT_TRUE(ini.readHistory(kFindHistory).empty());
  EXPECT_FALSE(fs::exists(path_));
}

// A: 3000 bytes cut to 2047. B: the double-byte character would fill bytes 2047 and 2048, so it
// goes whole, leaving 2046. C: 2049 bytes with quotes still gives all 2047, so the cap applies
// after the quotes are removed.
TEST_F(IniFileTest, ReadsAtMost2047BytesWithoutSplittingACharacter) {
  put("[S]\r\nA=" + std::string(3000, 'a') + "\r\nB=" + std::string(2046, 'b') + "\x82\xA0" +
      "tail\r\nC=\"" + std::string(2047, 'c') + "\"\r\n");
  const IniFile ini = IniFile::load(path_);
  EXPECT_EQ(ini.readString("S", "A", ""), std::string(2047, 'a'));
  EXPECT_EQ(ini.readString("S", "B", ""), std::string(2046, 'b'));
  EXPECT_EQ(ini.readString("S", "C", ""), std::string(2047, 'c'));
}

struct WriteCase {
  const char* name;
  // before holds the file's bytes, or the marker when the row starts with no file.
  std::string before;  // "<none>": no file
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

TEST_F(IniFileTest, WritesInPlaceOrAppends) {
  // A new file gets CR LF breaks. A file whose last line has no break gets one. A value is cut at
  // its first line break, and an empty value still writes "x=".
  const std::vector<WriteCase> cases = {
      {"new file", "<none>", "Form", "Left", "10", "[Form]\r\nLeft=10\r\n"},
      {"in place, any case", "[Form]\r\nLeft=1\r\nTop=2\r\n", "FORM", "left", "10",
       "[Form]\r\nLeft=10\r\nTop=2\r\n"},
      {"end of its section", "[Form]\r\nLeft=1\r\n\r\n[Menu]\r\nM=1\r\n", "Form", "Top", "5",
       "[Form]\r\nLeft=1\r\nTop=5\r\n\r\n[Menu]\r\nM=1\r\n"},
      {"new section at the end", "[Form]\r\nLeft=1\r\n", "Menu", "Mtoolbar", "1",
       "[Form]\r\nLeft=1\r\n[Menu]\r\nMtoolbar=1\r\n"},
      {"keeps LF breaks", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
      {"keeps each line's own break", "[A]\nx=a\r\nz=\r\r\n", "A", "y", "2",
       "[A]\nx=a\r\nz=\r\r\ny=2\n"},
      {"no final break", "[A]\r\nx=1", "A", "x", "3", "[A]\r\nx=3\r\n"},
      {"keeps other lines", "; note\r\n[A]\r\njunk\r\nx=1\r\n", "A", "x", "",
       "; note\r\n[A]\r\njunk\r\nx=\r\n"},
      {"value cut at a line break", "", "A", "x", "one\r\ntwo", "[A]\r\nx=one\r\n"},
  };
  for (const auto& c : cases) {
    // The file is removed for every row, so no row sees what an earlier one saved.
    fs::remove(path_);
    if (c.before != "<none>") put(c.before);
    IniFile ini = IniFile::load(path_);
    ini.writeString(c.section, c.key, c.value);
    ini.save();
    EXPECT_EQ(contents(), c.after) << c.name;
  }
  // The temporary file never stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, IntegerAndFlagForms) {
  // Integers may be decimal, negative, hex with 0x, 0X or $, or quoted. A bare x, words, trailing
  // junk, empty values and 99999999999 (beyond int) give the default.
  put("[N]\r\ndec=42\r\nneg=-7\r\nhex=0x10\r\nupperX=0X1f\r\ndollar=$10\r\nquoted='0x10'\r\n"
      "bareX=x10\r\nyes=yes\r\ntrail=12abc\r\nempty=\r\nbig=99999999999\r\nzero=0\r\n");
  const IniFile ini = IniFile::load(path_);
  const std::vector<std::pair<const char*, int>> integers = {
      {"dec", 42},    {"neg", -7},   {"hex", 16},  {"upperX", 31}, {"dollar", 16},
      {"quoted", 16}, {"bareX", -1}, {"yes", -1},  {"trail", -1},  {"empty", -1},
      {"big", -1},    {"zero", 0},   {"none", -1},
  };
  for (const auto& [key, expected] : integers) {
    EXPECT_EQ(ini.readInteger("N", key, -1), expected) << key;
  }
  // readBool is false only for an integer zero; a non-zero number is true, and a non-number gives
  // the default, which is why "yes" follows it.
  const std::vector<std::pair<const char*, bool>> flagsWhenDefaultIsTrue = {
      {"dec", true}, {"zero", false}, {"hex", true}, {"yes", true}, {"none", true}};
  for (const auto& [key, expected] : flagsWhenDefaultIsTrue) {
    EXPECT_EQ(ini.readBool("N", key, true), expected) << key;
  }
  EXPECT_FALSE(ini.readBool("N", "yes", false));

  IniFile out = IniFile::load(path_);
  // writeInteger writes the decimal form, and writeBool writes 1 or 0.
  out.writeInteger("W", "i", -12);
  out.writeBool("W", "t", true);
  out.writeBool("W", "f", false);
  out.save();
  const IniFile saved = IniFile::load(path_);
  EXPECT_EQ(saved.readString("W", "i", ""), "-12");
  EXPECT_EQ(saved.readString("W", "t", ""), "1");
  EXPECT_EQ(saved.readString("W", "f", ""), "0");
}

TEST_F(IniFileTest, HistoryMarksAreReadBySection) {
  // GrepR counts with DriveCount and RenzokuDelete with ListCount; an Items_n that is missing but
  // within the count reads as empty.
  put("[GrepR]\r\nDriveCount=4\r\nItems_0=#  a  #\r\nItems_1=abc\r\nItems_2=#\r\n"
      "[RenzokuDelete]\r\nListCount=4\r\nItems_0=#  a  "
      "#\r\nItems_1=abc\r\nItems_2=\x82\xA0x\x82\xA0\r\n"
      "Items_3=a\r\n");
  const IniFile ini = IniFile::load(path_);
  // Here only # marks come off, keeping the spaces inside, and a lone "#" reads as empty.
  EXPECT_EQ(ini.readHistory(kReplaceSearchHistory),
            (std::vector<std::string>{"  a  ", "abc", "", ""}));
  // This list loses the first and last character whatever they are, a double-byte character
  // counting as one, so "abc" gives "b" and "a" gives "".
  EXPECT_EQ(ini.readHistory(kRenzokuDeleteList), (std::vector<std::string>{"  a  ", "b", "x", ""}));
  EXPECT_TRUE(ini.readHistory(kReplaceTextHistory).empty());
}

TEST_F(IniFileTest, HistoriesAreCappedAndRoundTrip) {
  std::vector<std::string> many;
  for (int k = 0; k < 30; ++k) many.push_back(" s" + std::to_string(k) + " ");
  IniFile written = IniFile::load(path_);
  written.writeHistory(kReplaceSearchHistory, many);
  written.writeHistory(kReplaceTextHistory, many);
  written.writeHistory(kFindHistory, many);
  written.writeHistory(kRenzokuDeleteList, many);
  written.save();
  IniFile ini = IniFile::load(path_);

  // Thirty entries written: the GrepR count stops at 20 and Items_20 is never written.
  EXPECT_EQ(ini.readString("GrepR", "DriveCount", ""), "20");
  EXPECT_EQ(ini.readString("GrepR", "Items_0", ""), "# s0 #");
  EXPECT_EQ(ini.readString("GrepR", "Items_19", ""), "# s19 #");
  EXPECT_EQ(ini.readString("GrepR", "Items_20", "<none>"), "<none>");
  EXPECT_EQ(ini.readString("GrepR", "DriveCount2", ""), "20");
  // The find history keeps 21 entries, and RenzokuDelete keeps all 30.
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
  ini.save();
  const IniFile shorter = IniFile::load(path_);
  EXPECT_EQ(shorter.readHistory(kRenzokuDeleteList), std::vector<std::string>{"x"});
  EXPECT_EQ(shorter.readString("RenzokuDelete", "Items_29", ""), "# s29 #");
}

TEST_F(IniFileTest, DamagedCountReadsNoMoreThanTheFileHolds) {
  // A count of two billion must not read that many entries; the test expects Items_0 and two empty
  // entries.
  put("[FindDialogEx]\r\nCount=2000000000\r\nItems_0=#a#\r\n");
  EXPECT_EQ(IniFile::load(path_).readHistory(kFindHistory),
            (std::vector<std::string>{"a", "", ""}));
  // A negative count reads as no entries.
  put("[FindDialogEx]\r\nCount=-3\r\nItems_0=#a#\r\n");
  EXPECT_TRUE(IniFile::load(path_).readHistory(kFindHistory).empty());
}

// Counts the files renamed into a folder: an atomic save renames once per replacement.
class RenameCounter {
 public:
  // Non-blocking, so take() returns once no events are queued; if the watch cannot be added the
  // descriptor is closed and watching() is false.
  explicit RenameCounter(const fs::path& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0 && ::inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO) < 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~RenameCounter() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool watching() const { return fd_ >= 0; }

  // Renames onto name since the last call.
  int take(const std::string& name) {
    int count = 0;
    // Aligned for inotify_event, so the header cast below reads a properly aligned struct.
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // len is 0 when an event carries no name, and then event->name must not be compared.
        if (event->len > 0 && name == event->name) ++count;
        // Each event is its header plus len bytes of padded name, so this step reaches the next
        // event in the buffer.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return count;
  }

 private:
  int fd_;
};

TEST_F(IniFileTest, WritesStayInMemoryUntilOneSave) {
  put("[Form]\r\nLeft=1\r\n");
  RenameCounter renames(dir_);
  ASSERT_TRUE(renames.watching());
  IniFile ini = IniFile::load(path_);
  // Lower-case "form" writes into the existing Form section, where Top is appended after Left.
  ini.writeInteger("Form", "Left", 10);
  ini.writeInteger("form", "Top", 20);
  ini.writeBool("Menu", "Mtoolbar", false);
  ini.writeHistory(kFindHistory, {"a", "b"});
  // Reads see the writes before the file does.
  EXPECT_EQ(ini.readInteger("FORM", "left", -1), 10);
  EXPECT_EQ(ini.readHistory(kFindHistory), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(contents(), "[Form]\r\nLeft=1\r\n");
  EXPECT_EQ(renames.take("trelvo2.ini"), 0);

  ini.save();
  // One save is one rename, however many writes came before.
  EXPECT_EQ(renames.take("trelvo2.ini"), 1);
  // New sections follow in the order they were first written: Menu, then FindDialogEx.
  EXPECT_EQ(contents(),
            "[Form]\r\nLeft=10\r\nTop=20\r\n[Menu]\r\nMtoolbar=0\r\n"
            "[FindDialogEx]\r\nCount=2\r\nItems_0=#a#\r\nItems_1=#b#\r\n");
}

// Each entry of the folder: a file's bytes, a link's target, or a mark for a folder.
std::map<std::string, std::string> listing(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // operator[] adds the entry, so every name appears even when its contents stay empty.
    std::string& what = entries[entry.path().filename().string()];
    if (entry.is_symlink()) {
      what = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      what = "<folder>";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      what.assign(std::istreambuf_iterator<char>(in), {});
    }
  }
  return entries;
}

struct FailedSaveCase {
  const char* name;
  fs::path target;
  // left is what Form/Left reads right after load; "d" is the default, so that file gave no value.
  const char* left;  // what a read of Form/Left gives
};

// A file that is there but cannot be read is never saved over, and a save that fails changes
// nothing.
TEST_F(IniFileTest, FailedSaveRaisesTheWriteMessageAndChangesNothing) {
  fs::create_directory(dir_ / "folder.ini");
  fs::create_symlink("loop.ini", dir_ / "loop.ini");
  std::ofstream(dir_ / "plain") << "x";
  std::ofstream(dir_ / "readonly.ini") << "[Form]\nLeft=5\n";
  // The read-only file can still be read, so its case reads Left as 5.
  fs::permissions(dir_ / "readonly.ini",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::vector<FailedSaveCase> cases = {
      {"a folder at the name", dir_ / "folder.ini", "d"},
      {"a link to itself, unreadable", dir_ / "loop.ini", "d"},
      {"a file where the folder should be", dir_ / "plain" / "trelvo2.ini", "d"},
      {"a read-only file", dir_ / "readonly.ini", "5"},
  };
  // The listing holds every name, link target and file's bytes; it must match after each failed
  // save, so nothing was created, replaced or left behind.
  const auto before = listing(dir_);
  for (const auto& c : cases) {
    IniFile ini = IniFile::load(c.target.string());
    EXPECT_EQ(ini.readString("Form", "Left", "d"), c.left) << c.name;
    ini.writeString("Form", "Left", "1");
    ini.writeHistory(kFindHistory, {"a"});
    try {
      ini.save();
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const Error& e) {
      // The write message is the target path followed by " に書き込めません".
      EXPECT_EQ(std::string(e.what()), c.target.string() + " に書き込めません") << c.name;
    }
    EXPECT_EQ(listing(dir_), before) << c.name;
  }
}

TEST_F(IniFileTest, WriteCreatesTheSettingsFolder) {
  const std::string nested = (dir_ / "config" / "trelvo2" / "trelvo2.ini").string();
  IniFile ini = IniFile::load(nested);
  // save creates the missing config/trelvo2 folders before writing the file.
  ini.writeString("System", "Program", "Trelvo");
  ini.save();
  EXPECT_EQ(IniFile::load(nested).readString("system", "program", ""), "Trelvo");
}

// The real facts: an installed tree is known by its documentation folder beside bin/.
TEST_F(IniFileTest, InstalledProgramKeepsItsSettingsInTheConfigFolder) {
  const std::string program = (dir_ / "bin" / "trelvo2").string();
  std::filesystem::create_directories(dir_ / "bin");
  testing_support::ScopedEnv env;
  env.set("HOME", (dir_ / "home").string());
  env.unset("XDG_CONFIG_HOME");
  const std::string portable = settingsFilePath(program);
  // With the folder named by TRELVO2_DOC_FROM_BIN present beside bin/, the same program path
  // counts as installed, and the ini moves from beside the program to HOME/.config/trelvo2.
  std::filesystem::create_directories(dir_ / "bin" / TRELVO2_DOC_FROM_BIN);
  const std::string installed = settingsFilePath(program);
  EXPECT_EQ(portable, (dir_ / "bin" / "trelvo2.ini").string());
  EXPECT_EQ(installed, (dir_ / "home" / ".config" / "trelvo2" / "trelvo2.ini").string());
}

struct PlaceCase {
  const char* name;
  SettingsPlaceFacts facts;
  std::string expected;
};

// The file goes beside the program, with any extension replaced, when its folder is writable or
// the file is already there. Otherwise it goes in an absolute XDG_CONFIG_HOME, then HOME/.config,
// then beside the program. An installed program uses the config folder even when it may write its
// own folder, unless the file is already beside it.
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
      {"installed where the user may write",
       {"/home/u/.local/bin/trelvo2", true, false, "", "/home/u", true},
       "/home/u/.config/trelvo2/trelvo2.ini"},
      {"installed, file already there",
       {"/home/u/.local/bin/trelvo2", true, true, "", "/home/u", true},
       "/home/u/.local/bin/trelvo2.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(settingsFilePath(c.facts), c.expected) << c.name;
}

}  // namespace
}  // namespace trelvo2
