// Rows of the line numbers and the serial numbers.
#include <cstdint>
#include <limits>

#include "commands/frame/stream_runs.h"
#include "commands/frame/table_rows.h"
#include "commands/lines/line_numbers.h"
#include "core/error.h"

namespace trelvo2::commands {
namespace {

constexpr std::string_view kNumberHint = "行番号を追加";
constexpr Frame kNumberFrame{
    .guard = Frame::Guard::NonEmptyText, .busyCursor = true, .wordWrapOff = true};

template <NumberPlace Place, char Separator>
CommandResult runNumberLines(CommandContext& context) {
  numberLines(context.doc, Place, Separator);
  return {};
}

// Each piece's lines numbered on from the pieces before, padded to the width of the count the
// first pass gave.
template <NumberPlace Place, char Separator>
class NumberLinesRun : public PieceRun {
 public:
  explicit NumberLinesRun(std::size_t count) : count_(count) {}
  void piece(std::string& text) override {
    numbered_.clear();
    next_ = appendNumberedLines(text, next_, count_, Place, Separator, numbered_);
    text.swap(numbered_);
  }
  CommandResult finish(std::string&) override { return {}; }

 private:
  std::size_t count_;
  std::size_t next_ = 1;
  std::string numbered_;  // the result's storage, swapped with the piece's
};

template <NumberPlace Place, char Separator>
std::unique_ptr<PieceRun> startNumberLines(const CommandDecl&, const ParamValues&,
                                           std::size_t lines) {
  return std::make_unique<NumberLinesRun<Place, Separator>>(lines);
}

CommandResult runSerialNumbers(CommandContext& context) {
  addSerialNumbers(context.doc, context.params.text("pattern"), context.params.integer("start"));
  return {};
}

// Each piece numbered from where the pieces before it left off.
class SerialNumbersRun : public PieceRun {
 public:
  SerialNumbersRun(const CommandDecl& command, const ParamValues& values)
      : command_(command), values_(values), next_(values.integer("start")) {}
  void piece(std::string& text) override {
    // Numbers past the parameter's range need more lines than a whole document may hold.
    if (next_ > std::numeric_limits<int>::max()) throw Error(kTooLargeText);
    values_.set("start", static_cast<int>(next_));
    const auto lines = static_cast<std::int64_t>(countBreaks(text));
    doc_.run(command_, values_, text);
    next_ += lines;
  }
  CommandResult finish(std::string&) override { return {}; }

 private:
  const CommandDecl& command_;
  ParamValues values_;
  std::int64_t next_;
  PieceDocument doc_;
};

// A start near the parameter's limit is numbered whole, where the count goes on past it.
std::unique_ptr<PieceRun> startSerialNumbers(const CommandDecl& command,
                                             const ParamValues& values) {
  if (values.integer("start") > std::numeric_limits<int>::max() / 2) return nullptr;
  return std::make_unique<SerialNumbersRun>(command, values);
}

// The width of the numbers is that of the line count, so a line's result waits for the count.
template <NumberPlace Place, char Separator>
CommandDecl numberRow(std::string_view name, std::string_view handler, std::string_view item,
                      std::string_view caption) {
  return {.name = name,
          .handler = handler,
          .mainItems = {{item, caption, kNumberHint}},
          .frame = kNumberFrame,
          .run = runNumberLines<Place, Separator>,
          .stream = countedStream(startNumberLines<Place, Separator>)};
}

}  // namespace

void addLineNumberRows(std::vector<CommandDecl>& table) {
  table.push_back(numberRow<NumberPlace::LineStart, ' '>(
      "number-lines-left", "MlinenoaddLeft1Click", "MlinenoaddLeft1", "行頭"));
  table.push_back(numberRow<NumberPlace::LineStart, ','>(
      "number-lines-left-comma", "MlinenoaddLeftc1Click", "MlinenoaddLeftc1", "行頭（，）"));
  table.push_back(numberRow<NumberPlace::LineEnd, ' '>(
      "number-lines-right", "MlinenoaddRight1Click", "MlinenoaddRight1", "行末"));
  table.push_back(numberRow<NumberPlace::LineEnd, ','>(
      "number-lines-right-comma", "MlinenoaddRightc1Click", "MlinenoaddRightc1", "（，）行末"));
  table.push_back(
      {.name = "serial-numbers",
       .handler = "MrenbanClick",
       .mainItems = {{"Mrenban", "連番を追加(&B)", "連番を追加します。"}},
       .params = {{.name = "pattern",
                   .kind = ParamKind::Text,
                   .ask = Ask::InputBox,
                   .caption = "連番の書式入力",
                   .prompt = "書式:(文字)+数字 例) X0000",
                   .help = "text put before each number; its final run of 0 sets the digits"},
                  {.name = "start",
                   .kind = ParamKind::Integer,
                   .ask = Ask::InputBox,
                   .caption = "連番の初期数値",
                   .prompt = "初期数値 例) 1",
                   .help = "the number of the first line; the lines of the selection (--select) "
                           "or of the whole document"}},
       .run = runSerialNumbers,
       .stream = carriedStream(startSerialNumbers)});
}

}  // namespace trelvo2::commands
