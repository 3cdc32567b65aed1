// Rows of the deletions of repeated lines, repeated items and the caret's line.
#include "commands/deletion/duplicate_deletion.h"
#include "commands/frame/doc_lines.h"
#include "commands/frame/stream_runs.h"
#include "commands/frame/table_rows.h"

namespace trelvo2::commands {
namespace {

// Reads the "columns" integer and deletes the lines whose item repeats; the default result has
// status Ran, no message and `changed` false.
CommandResult runDeleteRepeatedItems(CommandContext& context) {
  deleteRepeatedItems(context.doc, context.params.integer("columns"));
  return {};
}

// Deletes the line the "line" parameter names, which is counted from 1 as its initial text shows.
CommandResult runDeleteLine(CommandContext& context) {
  deleteLine(context.doc, context.params.integer("line"));
  return {};
}

}  // namespace

// Initial text for a column parameter: the caret's byte offset from the start of its line, plus
// one.
Initial caretColumn() {
  return {[](const TextBuffer& doc) {
            // Looked for back from the caret, so a column given on the command line never makes a
            // large document build its line index.
            const auto caret = static_cast<std::size_t>(doc.SelStart());
            // For the text "ab\r\ncd" with the caret at byte 5, the line starts at 4, so the
            // column is 5 - 4 + 1 = 2; a caret at byte 0 gives 1.
            return std::to_string(caret - lineStartBefore(doc.Text(), caret) + 1);
          },
          "the column of the caret (--select), counted from 1"};
}

// Rows are appended in this order, which is the order the table and its lookups see them in.
void addDuplicateDeletionRows(std::vector<CommandDecl>& table) {
  // The NonEmptyText guard ends the command on an empty document before anything runs; with no
  // parameters declared, nothing is asked.
  table.push_back({.name = "delete-duplicate-lines",
                   .handler = "Msameline1Click",
                   .mainItems = {{"Msameline1", "同じ行を削除(&O)", "同じ行を削除します。"}},
                   .popupItems = {{"O1", "同じ行を削除(&O)", "同じ行を削除します。"}},
                   .tool = ToolPlace{"ToolButton14", "同じ行削除", "同じ行を削除します。"},
                   .frame = {.guard = Frame::Guard::NonEmptyText, .busyCursor = true},
                   .run = noParams<deleteRepeatedLines>,
                   .stream = carriedStream(lineBeforeRun)});
  // "line" is never asked in the window, which takes its initial text; only the CLI can give
  // another line. This row sets no frame and no stream.
  table.push_back({.name = "delete-line",
                   .handler = "MonelinedeleteClick",
                   .mainItems = {{"Monelinedelete", "１行削除(&L)", "１行を削除します。"}},
                   .popupItems = {{"L1", "１行削除", "１行を削除します。"}},
                   .tool = ToolPlace{"ToolButton12", "1行削除", "カーソルの行を削除します。"},
                   .params = {{.name = "line",
                               .kind = ParamKind::Integer,
                               .ask = Ask::Never,
                               .initial = {[](const TextBuffer& doc) {
                                             // LineFromChar gives a line counted from 0, so a
                                             // caret on the first line gives "1".
                                             return std::to_string(
                                                 doc.LineFromChar(doc.SelStart()) + 1);
                                           },
                                           "the line of the caret (--select), counted from 1"},
                               .help = "the line deleted, counted from 1"}},
                   .run = runDeleteLine});
  // No guard here, so an empty document still runs. The input box is filled with the caret's
  // column; by the help text, a caret in column 5 makes the item the first 4 bytes of each line.
  table.push_back({.name = "delete-repeated-items",
                   .handler = "MopacdeleteClick",
                   .mainItems = {{"Mopacdelete", "同じ項目を削除(&U)", "同じ項目を削除します。"}},
                   .popupItems = {{"N31", "同じ項目を削除", "同じ項目を削除します。"}},
                   .frame = {.busyCursor = true, .markChanged = true},
                   .params = {{.name = "columns",
                               .kind = ParamKind::Integer,
                               .ask = Ask::InputBox,
                               .caption = "同じ項目削除",
                               .prompt = "項目：行頭からの桁数(半角での桁数)",
                               .initial = caretColumn(),
                               .help = "the item is the first COLUMNS - 1 bytes of a line"}},
                   .run = runDeleteRepeatedItems,
                   .stream = carriedStream(lineBeforeRun)});
}

}  // namespace trelvo2::commands
