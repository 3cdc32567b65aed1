// Rows of the column deletions and the column extraction, asked in the column dialog.
#include "commands/deletion/column_deletion.h"
#include "commands/frame/table_rows.h"

namespace trelvo2::commands {
namespace {

// These dialog prompts are shared by the start and width fields; the ranges written in them are
// only text, and nothing in this file checks them.
constexpr std::string_view kStartLabel = "何桁目から(1-9999)";
constexpr std::string_view kWidthLabel = "何文字分(1-9999)";

// Reads the params by the names that startField and widthField give them, so renaming a field
// means renaming the lookup here too.
CommandResult runDeleteColumns(CommandContext& context) {
  deleteColumns(context.doc, context.params.integer("start"), context.params.integer("width"));
  return {};
}

CommandResult runExtractColumns(CommandContext& context) {
  extractColumns(context.doc, context.params.integer("start"), context.params.integer("width"));
  return {};
}

// The end-column row declares its width field under the name count, which is the name read here.
CommandResult runDeleteEndColumns(CommandContext& context) {
  deleteEndColumns(context.doc, context.params.integer("count"));
  return {};
}

// Fills a width field with the selection's length as decimal text; the second string describes
// that initial value.
Initial selectionLength() {
  return {[](const TextBuffer& doc) { return std::to_string(doc.SelLength()); },
          "the length of the selection (--select)"};
}

// Text the field cannot read counts as the first column, or as no width.
ParamDecl startField() {
  return {.name = "start",
          .kind = ParamKind::Integer,
          .ask = Ask::Dialog,
          .prompt = kStartLabel,
          .initial = caretColumn(),
          .integer = {.hasFallback = true, .fallback = 1},
          .help = "the first column of the range, counted from 1"};
}

// Serves the width of both range rows and the end-column count, each under its own name and help
// text.
ParamDecl widthField(std::string_view name, std::string_view help) {
  return {.name = name,
          .kind = ParamKind::Integer,
          .ask = Ask::Dialog,
          .prompt = kWidthLabel,
          .initial = selectionLength(),
          .integer = {.hasFallback = true, .fallback = 0},
          .help = help};
}

// All three column rows share this frame, which sets only markChanged.
constexpr Frame kColumnFrame{.markChanged = true};
constexpr std::string_view kExtractHint = "各行の桁分を抽出します。";

}  // namespace

// Appends the column-delete, end-column-delete and column-extract rows, each asked in the column
// dialog.
void addColumnDeletionRows(std::vector<CommandDecl>& table) {
  table.push_back({.name = "delete-columns",
                   .handler = "McolumndeleteClick",
                   .mainItems = {{"Mcolumndelete", "桁削除(&K)", "各行の桁を指定して削除します。"}},
                   .popupItems = {{"K1", "桁削除(&K)", "各行の桁を指定して削除します。"}},
                   .tool = ToolPlace{"ToolButton10", "桁削除", "各行の指定桁を削除します。"},
                   .frame = kColumnFrame,
                   .params = {startField(), widthField("width", "the number of columns deleted")},
                   .dialog = DialogDecl{DialogKind::Column, "桁削除"},
                   .run = runDeleteColumns,
                   .stream = linesStream()});
  // This row asks for one field and no start column, and it has neither a popup item nor a toolbar
  // button; its dialog takes a third caption.
  table.push_back({.name = "delete-end-columns",
                   .handler = "Mcolumndelete2Click",
                   .mainItems = {{"Mcolumndelete2", "行末から桁削除(&J)", ""}},
                   .frame = kColumnFrame,
                   .params = {widthField("count", "the number of columns deleted at line ends")},
                   .dialog = DialogDecl{DialogKind::Column, "行末から桁削除", "半角の文字数"},
                   .run = runDeleteEndColumns,
                   .stream = linesStream()});
  // Two main-menu items reach the same handler for extraction.
  table.push_back({.name = "extract-columns",
                   .handler = "McolumncopyClick",
                   .mainItems = {{"Mcolumncopy2", "桁抽出(&A)", kExtractHint},
                                 {"Mcolumncopy", "桁抽出(&K)", kExtractHint}},
                   .popupItems = {{"N26", "桁抽出", kExtractHint}},
                   .frame = kColumnFrame,
                   .params = {startField(), widthField("width", "the number of columns kept")},
                   .dialog = DialogDecl{DialogKind::Column, "桁抽出"},
                   .run = runExtractColumns,
                   .stream = linesStream()});
}

}  // namespace trelvo2::commands
