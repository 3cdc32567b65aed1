// Rows of the joins of lines into records, each with its quote and delimiter.
#include <cstdlib>
#include <limits>
#include <string>

#include "commands/conversion/line_records.h"
#include "commands/frame/stream_runs.h"
#include "commands/frame/table_rows.h"

namespace trelvo2::commands {
namespace {

// Shared by every input box of these rows, both for the line count and for the delimiter.
constexpr std::string_view kCaption = "行->CSVデータ変換";

// Quote and delimiter are one byte each, '\0' for none.
template <char Quote, char Delimiter>
CommandResult runRecords(CommandContext& context) {
  // A '\0' argument gives an empty string. runRecords<'\0', '\0'> therefore puts no quote around a
  // field and nothing between fields.
  const std::string quote = Quote ? std::string(1, Quote) : std::string();
  const std::string delimiter = Delimiter ? std::string(1, Delimiter) : std::string();
  linesToRecords(context.doc, quote, delimiter, context.params.integer("lines"));
  return {};
}

CommandResult runHexRecords(CommandContext& context) {
  // Refused here, before the document is touched, when the low byte is 0. Only the low byte
  // counts: 0x12C gives 0x2C, a comma.
  const char delimiter = hexDelimiter(context.params.integer("delimiter"));
  // The view points at the local byte, which outlives the call; the hex rows use no quote.
  linesToRecords(context.doc, {}, std::string_view(&delimiter, 1), context.params.integer("lines"));
  return {};
}

// The typed delimiter can be empty or several bytes long and goes in as typed; no quote is used.
CommandResult runTextRecords(CommandContext& context) {
  linesToRecords(context.doc, {}, context.params.text("delimiter"),
                 context.params.integer("lines"));
  return {};
}

// Each piece holds whole records; a count of 0 fails, as the whole document shows.
std::unique_ptr<PieceRun> startRecords(const CommandDecl& command, const ParamValues& values) {
  const int lines = values.integer("lines");
  // 0 is refused as the command itself refuses it. The smallest int is refused as well, because
  // std::abs of it has no int value.
  if (lines == 0 || lines == std::numeric_limits<int>::min()) return nullptr;
  // The group size matches linesToRecords' own absolute value: lines = -3 gives pieces of whole
  // 3-line records.
  return lineGroupsRun(command, values, static_cast<std::size_t>(std::abs(lines)));
}

// An empty or unreadable answer gives 0, which the command refuses.
ParamDecl linesParam() {
  return {.name = "lines",
          .kind = ParamKind::Integer,
          .ask = Ask::InputBox,
          .caption = kCaption,
          .prompt = "１レコードの行数",
          .integer = {.hasFallback = true, .fallback = 0},
          .help = "lines per record; a negative number counts as its absolute value"};
}

// Builds every row of this file the same way. Each row gets a carried stream started by
// startRecords, and the main item's caption and hint.
CommandDecl recordRow(std::string_view name, std::string_view handler, std::string_view item,
                      std::string_view caption, std::string_view hint, RunFn run,
                      std::vector<ParamDecl> params = {}) {
  // The line count always comes last, so the hex and text rows declare their delimiter first, then
  // lines.
  params.push_back(linesParam());
  return {.name = name,
          .handler = handler,
          .mainItems = {{item, caption, hint}},
          .params = std::move(params),
          .run = run,
          .stream = carriedStream(startRecords)};
}

}  // namespace

// Eight rows, differing only in quote and delimiter, plus the hex and text rows that ask for a
// delimiter.
void addLineRecordRows(std::vector<CommandDecl>& table) {
  table.push_back(recordRow("records-double-quoted", "MlineCSVaClick", "MlineCSVa", "\"+,",
                            "”と，で区切ります。", runRecords<'"', ','>));
  table.push_back(recordRow("records-single-quoted", "MlineCSVbClick", "MlineCSVb", "'+,",
                            "’と，で区切ります。", runRecords<'\'', ','>));
  table.push_back(recordRow("records-comma", "MlineCSVcClick", "MlineCSVc", "+,",
                            "，で区切ります。", runRecords<'\0', ','>));
  table.push_back(recordRow("records-tab", "MlineCSVdClick", "MlineCSVd", "(TAB)",
                            "(TAB)で区切ります。", runRecords<'\0', '\t'>));
  table.push_back(recordRow("records-blank", "MlineCSVfClick", "MlineCSVf", "(空白)",
                            "(空白)で区切ります。", runRecords<'\0', ' '>));
  // Neither a quote nor a delimiter, so the lines of each record run straight together.
  table.push_back(recordRow("records-joined", "MlineCSVeClick", "MlineCSVe", "(区切り文字なし)",
                            "区切り文字なしで続けます。", runRecords<'\0', '\0'>));
  // The "$" prefix goes with the typed digits when the integer is read.
  table.push_back(recordRow("records-hex", "MlineCSVhClick", "MlineCSVh", "(16進文字)",
                            "(16進文字)１文字で区切ります。", runHexRecords,
                            {{.name = "delimiter",
                              .kind = ParamKind::Integer,
                              .ask = Ask::InputBox,
                              .caption = kCaption,
                              .prompt = "１６進区切り文字(01-FF)",
                              .integer = {.prefix = "$"},
                              .help = "the delimiter byte in hexadecimal, 01 to FF"}}));
  // This row alone has an empty hint.
  table.push_back(recordRow("records-text", "MlineCSVgClick", "MlineCSVg", "(任意の文字)", "",
                            runTextRecords,
                            {{.name = "delimiter",
                              .kind = ParamKind::Text,
                              .ask = Ask::InputBox,
                              .caption = kCaption,
                              .prompt = "区切り文字",
                              .help = "put between the fields of a record, possibly empty"}}));
}

}  // namespace trelvo2::commands
