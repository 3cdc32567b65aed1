// Rows of the deletions of blanks, TABs, empty lines and line breaks.
#include "commands/deletion/blank_deletion.h"
#include "commands/frame/table_rows.h"

namespace trelvo2::commands {
namespace {

// Rows with this guard ask for text in the document before they run; the TAB rows and the
// line-break row use kUnguarded instead.
constexpr Frame::Guard kGuarded = Frame::Guard::NonEmptyText;
constexpr Frame::Guard kUnguarded = Frame::Guard::None;

}  // namespace

// Appends seven rows, one per blank deletion; each wraps its command in noParams, so none declares
// params or a dialog.
void addBlankDeletionRows(std::vector<CommandDecl>& table) {
  // Of these rows, only this one also places a toolbar button.
  table.push_back({.name = "delete-empty-lines",
                   .handler = "Mtrim1Click",
                   .mainItems = {{"Mtrim1", "空行を削除(&N)", "空行を削除"}},
                   .popupItems = {{"N28", "空行を削除(&N)", "空行を削除"}},
                   .tool = ToolPlace{"ToolButton13", "空行を削除", "空行を削除します。"},
                   .frame = {.guard = kGuarded, .busyCursor = true},
                   .run = noParams<deleteEmptyLines>,
                   .stream = linesStream()});
  // Trimming line starts sets wordWrapOff, as deleting leading TABs does; the other rows leave
  // that flag unset.
  table.push_back({.name = "trim-left",
                   .handler = "MtrimL1Click",
                   .mainItems = {{"MtrimL1", "行頭", "行頭の空白を削除"}},
                   .popupItems = {{"N22", "行頭", "行頭の空白を削除"}},
                   .frame = {.guard = kGuarded, .busyCursor = true, .wordWrapOff = true},
                   .run = noParams<trimLineStarts>,
                   .stream = linesStream()});
  table.push_back({.name = "trim-right",
                   .handler = "MtrimR1Click",
                   .mainItems = {{"MtrimR1", "行末", "行末の空白を削除"}},
                   .popupItems = {{"N20", "行末", "行末の空白を削除"}},
                   .frame = {.guard = kGuarded, .busyCursor = true},
                   .run = noParams<trimLineEnds>,
                   .stream = linesStream()});
  // The two deletions of blanks throughout the text set no busy cursor, unlike the other rows
  // here.
  table.push_back({.name = "delete-blanks",
                   .handler = "Mall1bytetrim1Click",
                   .mainItems = {{"Mall1bytetrim1", "全て－1ﾊﾞｲﾄ", "１ﾊﾞｲﾄ空白を削除します。"}},
                   .popupItems = {{"N110", "全て－1ﾊﾞｲﾄ", "１ﾊﾞｲﾄ空白を削除します。"}},
                   .frame = {.guard = kGuarded},
                   .run = noParams<deleteAllBlanks>,
                   .stream = linesStream()});
  table.push_back(
      {.name = "delete-wide-blanks",
       .handler = "Mall2bytetrim1Click",
       .mainItems = {{"Mall2bytetrim1", "全て－2ﾊﾞｲﾄ", "全ての2ﾊﾞｲﾄ空白を削除します。"}},
       .popupItems = {{"N21", "全て－2ﾊﾞｲﾄ", "全ての2ﾊﾞｲﾄ空白を削除します。"}},
       .frame = {.guard = kGuarded},
       .run = noParams<deleteAllWideBlanks>,
       .stream = linesStream()});
  // The TAB rows and the line-break row carry no guard, so an empty document does not hold them
  // back.
  table.push_back({.name = "delete-tabs",
                   .handler = "Malltabdelete1Click",
                   .mainItems = {{"Malltabdelete1", "全てのTAB", "全てのTAB"}},
                   .popupItems = {{"TAB2", "全てのTAB", "全てのTAB"}},
                   .frame = {.guard = kUnguarded, .busyCursor = true},
                   .run = noParams<deleteAllTabs>,
                   .stream = linesStream()});
  table.push_back({.name = "delete-leading-tabs",
                   .handler = "Mtoptabdelete1Click",
                   .mainItems = {{"Mtoptabdelete1", "行頭のTAB", "行頭のTAB"}},
                   .popupItems = {{"TAB1", "行頭のTAB", "行頭のTAB"}},
                   .frame = {.guard = kUnguarded, .busyCursor = true, .wordWrapOff = true},
                   .run = noParams<deleteLeadingTabs>,
                   .stream = linesStream()});
  // Deleting line breaks joins lines, so this row alone takes piecesStream rather than
  // linesStream.
  table.push_back({.name = "delete-line-breaks",
                   .handler = "McrdelClick",
                   .mainItems = {{"Mcrdel", "改行コードを削除(&C)", ""}},
                   .popupItems = {{"N19", "改行コードを削除", ""}},
                   .frame = {.guard = kUnguarded, .busyCursor = true},
                   .run = noParams<deleteLineBreaks>,
                   .stream = piecesStream()});
}

}  // namespace trelvo2::commands
