// Rows of the insertions at a column, asked in the column dialog, and of the line breaks
// around a typed text.
#include "commands/frame/stream_phrases.h"
#include "commands/frame/table_rows.h"
#include "commands/lines/column_insertion.h"
#include "commands/lines/text_breaks.h"

namespace trelvo2::commands {
namespace {

// The prompt shared by the text parameter of break-at-column-with and insert-at-column.
constexpr std::string_view kTextPrompt = "挿入する文字を入力して下さい";

CommandResult runBreakAtColumn(CommandContext& context) {
  // The same call as the with-text form, with a default-constructed third argument in place of a
  // typed text.
  breakAtColumn(context.doc, context.params.integer("column"), {});
  return {};
}

CommandResult runBreakAtColumnWith(CommandContext& context) {
  breakAtColumn(context.doc, context.params.integer("column"), context.params.text("text"));
  return {};
}

CommandResult runInsertAtColumn(CommandContext& context) {
  insertAtColumn(context.doc, context.params.integer("column"), context.params.text("text"));
  return {};
}

// The side is a template argument, so each of the two rows gets its own plain run function, and no
// extra parameter is needed to tell them apart.
template <BreakSide Side>
CommandResult runBreakAround(CommandContext& context) {
  breakAroundText(context.doc, context.params.text("text"), Side);
  return {};
}

template <BreakSide Side>
std::unique_ptr<PieceRun> startBreakAroundAcrossBreaks(const CommandDecl&,
                                                       const ParamValues& values) {
  const std::string& text = values.text("text");
  // The replacement keeps the text as typed while matching ignores case. For example, with the
  // text "ab" and Before, a match "AB" comes out as CR LF then "ab".
  return phraseReplacingRun(text, Side == BreakSide::Before ? "\r\n" + text : text + "\r\n",
                            CaseMode::Ignore);
}

// Text the field cannot read counts as the first column.
ParamDecl columnField() {
  // The dialog opens on the caret's column. The 1-9999 in the prompt is only shown to the user;
  // nothing here checks the range.
  return {.name = "column",
          .kind = ParamKind::Integer,
          .ask = Ask::Dialog,
          .prompt = "何桁目から(1-9999)",
          .initial = caretColumn(),
          .integer = {.hasFallback = true, .fallback = 1},
          .help = "the column, counted from 1 in bytes"};
}

// Every text parameter is named "text", the name the run functions read and the name
// noBreakIn<"text"> checks.
ParamDecl textParam(std::string_view caption, std::string_view prompt, std::string_view help) {
  return {.name = "text",
          .kind = ParamKind::Text,
          .ask = Ask::InputBox,
          .caption = caption,
          .prompt = prompt,
          .help = help};
}

}  // namespace

void addColumnInsertionRows(std::vector<CommandDecl>& table) {
  // One command reached from two menu items that share one hint. run works on the whole document,
  // and linesStream gives the per-piece form.
  table.push_back({.name = "break-at-column",
                   .handler = "MinsertCRLFClick",
                   .mainItems = {{"MinsertCRLF", "改行(&G)", "指定位置で改行"},
                                 {"G2", "指定位置に改行を挿入(&G)", "指定位置で改行"}},
                   .params = {columnField()},
                   .dialog = DialogDecl{DialogKind::Column, "指定位置で改行"},
                   .run = runBreakAtColumn,
                   .stream = linesStream()});
  // The text is asked before the column, in the order of params.
  table.push_back(
      {.name = "break-at-column-with",
       .handler = "MinsertChrClick",
       .mainItems = {{"MinsertChr", "文字＋改行(&Y)", "指定位置で文字挿入改行"},
                     {"Y1", "指定位置に文字と改行を挿入(&Y)", "指定位置で文字挿入改行"}},
       .params = {textParam("指定桁位置に文字＋改行を挿入", kTextPrompt,
                            "put at the end of every piece but a line's last"),
                  columnField()},
       .dialog = DialogDecl{DialogKind::Column, "指定桁位置に文字＋改行を挿入"},
       .run = runBreakAtColumnWith,
       .stream = linesStream()});
  table.push_back({.name = "insert-at-column",
                   .handler = "MinsertCharaClick",
                   .mainItems = {{"MinsertChara", "文字(&M)", "指定位置に文字を挿入"}},
                   .params = {textParam("指定桁位置に文字を挿入", kTextPrompt,
                                        "inserted where the column begins"),
                              columnField()},
                   .dialog = DialogDecl{DialogKind::Column, "指定桁位置に文字を挿入"},
                   .run = runInsertAtColumn,
                   .stream = linesStream()});
  // These rows show a busy cursor because the whole text is searched. Their stream also takes a
  // check on "text" and the run built by startBreakAroundAcrossBreaks, which the column rows do
  // not.
  table.push_back(
      {.name = "break-before",
       .handler = "N17Click",
       .mainItems = {{"N17", "指定文字の前に改行を挿入(&B)", ""}},
       .frame = {.busyCursor = true},
       .params = {textParam("指定文字の前に改行を挿入", "改行を入れる後の文字を入力して下さい",
                            "a line break goes before each occurrence, case ignored")},
       .run = runBreakAround<BreakSide::Before>,
       .stream = linesStream(noBreakIn<"text">, startBreakAroundAcrossBreaks<BreakSide::Before>)});
  // The mirror of break-before, with the CR LF put after each occurrence.
  table.push_back(
      {.name = "break-after",
       .handler = "N16Click",
       .mainItems = {{"N16", "指定文字の後に改行を挿入(&A)", ""}},
       .frame = {.busyCursor = true},
       .params = {textParam("指定文字の後に改行を挿入", "改行を入れる前の文字を入力して下さい",
                            "a line break goes after each occurrence, case ignored")},
       .run = runBreakAround<BreakSide::After>,
       .stream = linesStream(noBreakIn<"text">, startBreakAroundAcrossBreaks<BreakSide::After>)});
}

}  // namespace trelvo2::commands
