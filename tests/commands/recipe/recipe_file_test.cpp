// Recipe files: every kind of value and every byte come back as written, and each fault names
// its file and line.
#include "commands/recipe/recipe_file.h"

#include <gtest/gtest.h>

#include "commands/frame/command_table.h"
#include "core/error.h"

namespace trelvo2::commands {
namespace {

// Builds a step from a command looked up by name, with its parameter values moved in.
RecipeStep step(std::string_view name, std::map<std::string, std::string> values) {
  return {findCommand(name), std::move(values)};
}

// Every byte value alone, then the characters whose bytes are easy to break: trail bytes 0x5C
// and 0x7C, half-width kana, NEC and IBM extensions (with a second code of the same character),
// an unassigned pair, a lone lead byte at the end.
std::string awkwardBytes() {
  std::string bytes;
  // Each byte is followed by a blank, so every byte value is tried on its own and does not pair
  // with the next one.
  for (int b = 0; b < 256; ++b) bytes.append(1, static_cast<char>(b)).append(" ");
  return bytes + "表ソ\x95\x7C\xB1\xDF\x87\x40\xFA\x40\xEE\xEF\x85\x40\"\\#\t\r\n\x81\x40\x81";
}

TEST(RecipeFile, EveryKindOfValueAndEveryByteRoundTrips) {
  const std::vector<RecipeStep> steps = {
      step("replace",
           {{"find", awkwardBytes()}, {"replace", ""}, {"whole-word", "1"}, {"match-case", "0"}}),
      step("delete-columns", {{"start", "3"}, {"width", "-12"}}),
      step("delete-phrases", {{"list", "\x8D\x4C\x8D\x90\r\n a b\r\n\r\n"}}),
      step("delete-empty-lines", {}),
  };
  // The written text is read straight back under the name "r.txt", and it is printed on a failure
  // so the faulty line can be seen.
  const std::string text = writeRecipe(steps);
  const std::vector<RecipeStep> read = parseRecipe(text, "r.txt");
  // This is an assertion and not an expectation, so a short result stops the test before read[i]
  // is indexed past its end.
  ASSERT_EQ(read.size(), steps.size()) << text;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(read[i].command, steps[i].command);
    // The maps must be equal, so an empty value, a value of "0" and a value with any byte must all
    // come back as they were written.
    EXPECT_EQ(read[i].values, steps[i].values) << text;
  }
}

TEST(RecipeFile, WritesPlainValuesBareAndQuotesTheRest) {
  const std::string text =
      writeRecipe({step("delete-lines-with", {{"phrase", "\x8D\x4C\x8D\x90"}}),
                   step("replace", {{"find", "a b"},
                                    {"replace", "\x82\xA0\x81\x40\xFD\x0D\x0A"},
                                    {"whole-word", "0"},
                                    {"match-case", "1"}})});
  // A value is written bare only when it is plain. A value with a blank, or with a byte that has
  // no character, is quoted, and those bytes are escaped; for example, "\xFD\x0D\x0A" is written
  // as \xFD\r\n inside the quotes.
  EXPECT_EQ(text,
            "# trelvo2 recipe\n"
            "delete-lines-with --phrase=広告\n"
            "replace --find=\"a b\" --replace=\"あ　\\xFD\\r\\n\" --whole-word=0 --match-case=1\n");
}

TEST(RecipeFile, ReadsCommentsBlankLinesQuotesAndBareFlags) {
  // The reader skips a leading byte-order mark, accepts CRLF line ends, and skips blank lines and
  // indented comments. It also drops a trailing "# why" comment. Quoted pieces join into one word,
  // so a"b c"d gives "ab cd". A flag with no value, such as --whole-word, reads as "1".
  const std::vector<RecipeStep> read = parseRecipe(
      "\xEF\xBB\xBF# trelvo2 recipe\r\n"
      "\n"
      "  # a comment\r\n"
      "replace --find=a\"b c\"d --replace=\"\\x41\\\"\" --whole-word  --match-case=0 # why\n"
      "delete-empty-lines\n",
      "r.txt");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].values,
            (std::map<std::string, std::string>{
                {"find", "ab cd"}, {"replace", "A\""}, {"whole-word", "1"}, {"match-case", "0"}}));
  EXPECT_EQ(read[1].command->name, "delete-empty-lines");
}

TEST(RecipeFile, FaultsNameFileAndLine) {
  const std::string header = "# trelvo2 recipe\n";
  const std::string good = "delete-empty-lines\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "r.txt:1: 1 行目は「# trelvo2 recipe」でなければなりません"},
      {"delete-empty-lines\n", "r.txt:1: 1 行目は「# trelvo2 recipe」でなければなりません"},
      {header + good + "no-such-command\n", "r.txt:3: コマンド 'no-such-command' はありません"},
      {header + "delete-lines-with --phrase=a --colour=red\n",
       "r.txt:2: コマンド delete-lines-with にパラメータ --colour はありません"},
      {header + "delete-lines-with\n",
       "r.txt:2: コマンド delete-lines-with のパラメータ --phrase がありません"},
      {header + "delete-lines-with --phrase=a --phrase=b\n",
       "r.txt:2: パラメータ --phrase が二度あります"},
      {header + "delete-lines-with --phrase\n", "r.txt:2: パラメータ --phrase に値がありません"},
      {header + "delete-lines-with phrase=a\n",
       "r.txt:2: 'phrase=a' はパラメータ (--名前=値) ではありません"},
      {header + "delete-lines-with --phrase=\"a\n", "r.txt:2: 値の \" が閉じていません"},
      {header + "delete-lines-with --phrase=\"\\q\"\n", "r.txt:2: 値の中の \\q は読めません"},
      {header + "delete-lines-with --phrase=\"\\x4\"\n",
       "r.txt:2: \\x の後に 16 進数 2 桁がありません"},
      {header + "delete-lines-with --phrase=€\n", "r.txt:2: 値にシフトJISで表せない文字があります"},
      {header + good + good + "replace --find=a --replace=b --whole-word=2 --match-case=0\n",
       "r.txt:4: '2' は whole-word に選べる値ではありません"},
  };
  for (const auto& c : cases) {
    try {
      parseRecipe(c.text, "r.txt");
      // This is reached only when no exception is thrown. An exception of another type leaves the
      // loop and fails the whole test.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

}  // namespace
}  // namespace trelvo2::commands
