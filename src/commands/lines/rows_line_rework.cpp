// Rows of the TAB conversions, the reversal, the sorts and the line copy commands.
#include "commands/frame/table_rows.h"
#include "commands/lines/line_copy.h"
#include "commands/lines/line_reversal.h"
#include "commands/lines/line_sort.h"

namespace trelvo2::commands {
namespace {

// The frame shared by rows that need only a busy cursor.
constexpr Frame kBusy{.busyCursor = true};

// The replacement byte is a template argument, so each TAB row names its own function of the RunFn
// type.
template <char Replacement>
CommandResult runReplaceTabs(CommandContext& context) {
  replaceTabs(context.doc, Replacement);
  return {};
}

template <SortOrder Order>
CommandResult runSortLines(CommandContext& context) {
  sortLines(context.doc, Order);
  return {};
}

CommandResult runCopyLine(CommandContext& context) {
  copyLine(context.doc, context.session);
  return {};
}

CommandResult runPasteLine(CommandContext& context) {
  pasteLine(context.doc, context.session);
  return {};
}

// The three TAB rows differ only in names, caption and run function. The caption serves as both
// the menu text and the hint.
CommandDecl tabRow(std::string_view name, std::string_view handler, std::string_view item,
                   std::string_view caption, RunFn run) {
  return {.name = name,
          .handler = handler,
          .mainItems = {{item, caption, caption}},
          .frame = kBusy,
          .run = run,
          .stream = linesStream()};
}

}  // namespace

void addLineReworkRows(std::vector<CommandDecl>& table) {
  table.push_back(
      tabRow("tabs-to-blanks", "Mtabtospace1Click", "Mtabtospace1", "空白", runReplaceTabs<' '>));
  table.push_back(tabRow("tabs-to-commas", "Mtabtocomma1Click", "Mtabtocomma1", "，(ｶﾝﾏ)",
                         runReplaceTabs<','>));
  table.push_back(tabRow("tabs-to-underscores", "Mtabtounderscore1Click", "Mtabtounderscore1",
                         "＿(ｱﾝﾀﾞｰｽｺｱ)", runReplaceTabs<'_'>));
  table.push_back({.name = "reverse-lines",
                   .handler = "Mreverse1Click",
                   .mainItems = {{"Mreverse1", "文字列リバース(&E)", "文字列ﾘﾊﾞｰｽ"}},
                   .frame = kBusy,
                   .run = noParams<reverseLines>,
                   .stream = linesStream()});
  // Sorting orders all lines together, so unlike the TAB and reversal rows, the two sort rows give
  // no per-piece stream.
  table.push_back({.name = "sort-lines",
                   .handler = "MLineSortU1Click",
                   .mainItems = {{"MLineSortU1", "昇順(&U)", "行の並び替え－昇順にします。"}},
                   .frame = kBusy,
                   .run = runSortLines<SortOrder::Ascending>});
  table.push_back({.name = "sort-lines-descending",
                   .handler = "MLineSortD1Click",
                   .mainItems = {{"MLineSortD1", "降順(&D)", "行の並び替え－降順にします。"}},
                   .frame = kBusy,
                   .run = runSortLines<SortOrder::Descending>});
  // copy-line and paste-line pass context.session as well as the document, and set no busy-cursor
  // frame.
  table.push_back({.name = "copy-line",
                   .handler = "MlinecopyClick",
                   .mainItems = {{"Mlinecopy", "行コピー(&D)", "行をコピーします。"}},
                   .run = runCopyLine});
  table.push_back({.name = "paste-line",
                   .handler = "MlinepastClick",
                   .mainItems = {{"Mlinepast", "行貼り付け(&W)", "行を貼り付けます。"}},
                   .run = runPasteLine});
  // noParams<duplicateLine> runs on the document alone, asking for nothing.
  table.push_back({.name = "duplicate-line",
                   .handler = "MupperlinecopyClick",
                   .mainItems = {{"Mupperlinecopy", "行を下に複写(&F)", "行を下に複写します。"}},
                   .run = noParams<duplicateLine>});
}

}  // namespace trelvo2::commands
