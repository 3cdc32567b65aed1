// Line building beyond the golden files: answers the commands refuse before changing anything,
// the caret after serial numbers, and the collation order of the sorts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>

#include "commands/frame/command_table.h"
#include "commands/frame/progress.h"
#include "commands/frame/run_command.h"
#include "commands/lines/line_numbers.h"
#include "commands/lines/line_sort.h"
#include "core/collation.h"
#include "core/cp932.h"
#include "core/error.h"
#include "core/session.h"
#include "support/run_cli.h"
#include "support/scoped_env.h"

namespace trelvo2::commands {
namespace {

// Answers the input boxes in turn and counts them.
class Answers : public ParamSource {
 public:
  explicit Answers(std::deque<std::string> typed) : typed_(std::move(typed)) {}
  int asked = 0;
  std::optional<std::vector<std::string>> ask(const CommandDecl&,
                                              std::span<const ParamRequest> group) override {
    ++asked;
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < group.size(); ++i) {
      answers.push_back(typed_.front());
      typed_.pop_front();
    }
    return answers;
  }

 private:
  std::deque<std::string> typed_;
};

struct Refusal {
  const char* name;
  const char* command;
  std::deque<std::string> typed;
  int asked;  // boxes shown before the refusal
  const char* message;
};

// Failing cases print their name instead of the object's bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.name;
}

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, ReportsAndChangesNothing) {
  const Refusal& r = GetParam();
  TextBuffer doc;
  doc.SetText("a\r\nb");
  doc.SetModified(false);
  const std::uint64_t revision = doc.Revision();
  Session session;
  Answers answers(r.typed);
  SilentProgress progress;
  NoWindow window;
  CommandEnv env{doc, session, answers, progress, window};
  try {
    runCommand(*findCommand(r.command), env);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), r.message);
  }
  EXPECT_EQ(answers.asked, r.asked);
  EXPECT_EQ(doc.Text(), "a\r\nb");
  EXPECT_EQ(doc.Revision(), revision);
  EXPECT_FALSE(doc.Modified());
}

INSTANTIATE_TEST_SUITE_P(Commands, Refused,
                         testing::Values(Refusal{"RecordSizeZero",
                                                 "records-comma",
                                                 {"0"},
                                                 1,
                                                 "１レコードの行数は 0 以外の整数を入力して下さい"},
                                         Refusal{"RecordSizeUnreadable",
                                                 "records-double-quoted",
                                                 {"x"},
                                                 1,
                                                 "１レコードの行数は 0 以外の整数を入力して下さい"},
                                         Refusal{"HexDelimiterUnreadable",
                                                 "records-hex",
                                                 {"ZZ", "1"},
                                                 1,
                                                 "'$ZZ' は整数ではありません"},
                                         Refusal{"HexDelimiterNul",
                                                 "records-hex",
                                                 {"100", "1"},
                                                 2,
                                                 "区切り文字に 00 (NUL) は使えません"},
                                         Refusal{"SerialStartTrailingBlank",
                                                 "serial-numbers",
                                                 {"X0", "7 "},
                                                 2,
                                                 "'7 ' は整数ではありません"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SerialNumbers, WriteOnlyTheRangeAndLeaveTheCaretAfterItsLastLine) {
  TextBuffer doc;
  doc.SetText("a\r\nb\r\nc\r\nd");
  doc.SetSelection(3, 3);
  addSerialNumbers(doc, "0", 9);
  EXPECT_EQ(doc.Text(), "a\r\n9 b\r\n10 c\r\nd");
  EXPECT_EQ(doc.Selection(), (Range{12, 0}));
  EXPECT_TRUE(doc.Modified());
}

// The store lives as long as the run: a copied line can be pasted by a later command.
TEST(LineCopy, CommandLineRunKeepsTheCopiedLineForTheNextCommand) {
  testing_support::TempDir tmp;
  testing_support::writeBytes(tmp / "in.txt", "a\r\nx\r\nb\r\n");
  const auto result = testing_support::runCli(
      {"--raw", "--select=3", "-c", "copy-line", "-c", "paste-line", "-c", "paste-line", "-o",
       (tmp / "out.txt").string(), (tmp / "in.txt").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Each insertion leaves the caret after the inserted line, on the copied line itself.
  EXPECT_EQ(testing_support::readBytes(tmp / "out.txt"), "a\r\nx\r\nx\r\nx\r\nb\r\n");
}

std::string sorted(const std::vector<std::string>& lines, SortOrder order) {
  TextBuffer doc;
  std::string text;
  for (const auto& line : lines) text += cp932::fromUtf8(line) + "\r\n";
  doc.SetText(text);
  static const Collation japanese("ja");
  sortLines(doc, order, japanese);
  return cp932::toUtf8(doc.Text());
}

TEST(SortLines, JapaneseOrderIgnoresCaseOnlyAndKeepsEqualLinesInOrder) {
  // Latin before kana before kanji; hiragana before katakana of one sound and the two widths in
  // one order whatever their document order; lines that differ in case only keep it.
  const std::vector<std::string> lines{"漢字", "b",  "カ", "A",  "",   "abc", "ｶ", "か",
                                       "ABC",  "a2", "",   "B1", "ア", "あ",  "亜"};
  EXPECT_EQ(
      sorted(lines, SortOrder::Ascending),
      "\r\n\r\nA\r\na2\r\nabc\r\nABC\r\nb\r\nB1\r\nあ\r\nア\r\nか\r\nカ\r\nｶ\r\n亜\r\n漢字\r\n");
  EXPECT_EQ(
      sorted(lines, SortOrder::Descending),
      "漢字\r\n亜\r\nｶ\r\nカ\r\nか\r\nア\r\nあ\r\nB1\r\nb\r\nABC\r\nabc\r\na2\r\nA\r\n\r\n\r\n");
}

// The settings of the sort's collation, as pairs of lines and how they compare: case folded
// away, everything else kept and ordered.
TEST(Collation, JapaneseComparesWithCaseIgnoredOnly) {
  struct Case {
    std::u16string_view a;
    std::u16string_view b;
    int order;  // sign of a against b
  };
  const Collation japanese("ja");
  int pair = 0;  // counted from 0 in the table
  for (const Case& c : {
           Case{u"abc", u"ABC", 0},                      // case
           Case{u"ａｂｃ", u"ＡＢＣ", 0},                // case of full-width letters
           Case{u"Straße", u"STRASSE", 0},               // full case folding
           Case{u"あ", u"ア", -1},                       // hiragana before katakana
           Case{u"ア", u"あ", 1}, Case{u"ｱ", u"ア", 1},  // widths, in code point order
           Case{u"a", u"ａ", -1}, Case{u"Ａ", u"a", 1},  // width counts across case too
           Case{u"か", u"が", -1},                       // voicing
           Case{u"e", u"é", -1},                         // accents
           Case{u"a", u"B", -1},                         // letters in their order whatever the case
           Case{u"z", u"あ", -1},                        // Latin before kana
           Case{u"ン", u"亜", -1},                       // kana before kanji
       }) {
    const std::string a = japanese.key(c.a);
    const std::string b = japanese.key(c.b);
    const int order = a < b ? -1 : a == b ? 0 : 1;
    EXPECT_EQ(order, c.order) << "pair " << pair;
    ++pair;
  }
}

TEST(SortLines, LongLinesThatShareABeginningSortByTheirWholeText) {
  const std::string head(60, 'x');
  EXPECT_EQ(sorted({head + "b", head + "A", head + "a", head + "B"}, SortOrder::Ascending),
            head + "A\r\n" + head + "a\r\n" + head + "b\r\n" + head + "B\r\n");
}

// Enough lines for the keys to be made on two threads: the order must still be the
// collation's, with equal lines in document order.
TEST(SortLines, ManyLinesFollowTheKeysAndKeepEqualLinesInOrder) {
  constexpr int kCount = 20000;
  std::map<std::string, int> index;
  std::string text;
  for (int i = 0; i < kCount; ++i) {
    std::string word;
    for (int v = i * 7919 % 5000; word.size() < 3; v /= 26)
      word.push_back(static_cast<char>('a' + v % 26));
    // Lines i, i + 5000, ... share their letters and differ only in case.
    for (std::size_t k = 0; k < word.size(); ++k) {
      if ((i / 5000) >> k & 1) word[k] = static_cast<char>(word[k] - 0x20);
    }
    index[word] = i;
    text += word + "\r\n";
  }
  TextBuffer doc;
  doc.SetText(text);
  const Collation japanese("ja");
  sortLines(doc, SortOrder::Ascending, japanese);
  std::vector<std::string> lines;
  for (int i = 0; i < doc.Lines().Count(); ++i) lines.emplace_back(doc.Lines()[i]);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kCount));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string before = japanese.key(cp932::decode(lines[i - 1]));
    const std::string after = japanese.key(cp932::decode(lines[i]));
    ASSERT_LE(before, after) << lines[i - 1] << " / " << lines[i];
    if (before == after) {
      ASSERT_LT(index[lines[i - 1]], index[lines[i]]) << lines[i];
    }
  }
}

TEST(SortLines, BytesWithoutACharacterSortTheSameWayEveryTime) {
  TextBuffer doc;
  doc.SetText(std::string("\xFD\r\nb\r\n\x80\r\na\r\n\xFD\r\n"));
  const Collation japanese("ja");
  sortLines(doc, SortOrder::Ascending, japanese);
  const std::string once = doc.Text();
  doc.SetText(std::string("\x80\r\n\xFD\r\na\r\n\xFD\r\nb\r\n"));
  sortLines(doc, SortOrder::Ascending, japanese);
  EXPECT_EQ(doc.Text(), once);
  EXPECT_EQ(once.size(), 15u);
}

TEST(Collation, UserLocaleFallsBackToJapanese) {
  testing_support::ScopedEnv variables;
  struct Case {
    const char* all;
    const char* lang;
    const char* locale;
  };
  for (const Case& c :
       {Case{"", "", "ja"}, Case{"C", "en_US.UTF-8", "ja"}, Case{"", "POSIX", "ja"},
        Case{"", "de_DE.UTF-8@euro", "de_DE"}, Case{"en_GB.UTF-8", "de_DE", "en_GB"}}) {
    variables.set("LC_ALL", c.all);
    variables.unset("LC_COLLATE");
    variables.set("LANG", c.lang);
    EXPECT_EQ(userCollationLocale(), c.locale) << c.all << "/" << c.lang;
  }
}

// The sort reads the user's locale each time it runs: Russian puts Cyrillic before Latin.
TEST(SortLines, TakeTheLocaleOfTheMomentTheyRun) {
  testing_support::ScopedEnv variables;
  variables.unset("LC_COLLATE");
  for (const auto& [locale, expected] :
       {std::pair("ja_JP.UTF-8", "b\r\nб\r\n"), std::pair("ru_RU.UTF-8", "б\r\nb\r\n"),
        std::pair("ja_JP.UTF-8", "b\r\nб\r\n")}) {
    variables.set("LC_ALL", locale);
    TextBuffer doc;
    doc.SetText(cp932::fromUtf8("б\r\nb\r\n"));
    sortLines(doc, SortOrder::Ascending);
    EXPECT_EQ(cp932::toUtf8(doc.Text()), expected) << locale;
  }
}

}  // namespace
}  // namespace trelvo2::commands
