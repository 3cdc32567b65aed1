// Rows of the deletions of blanks, TABs, empty lines and line breaks.
#include "commands/blank_deletion.h"
#include "commands/table_rows.h"

namespace trelvo2::commands {
namespace {

constexpr std::string_view kBlankMenu = "削除(&D) › 空白を削除(&H)";
constexpr std::string_view kBlankPopup = "空白を削除(&H)";
constexpr std::string_view kTabMenu = "削除(&D) › TAB文字を削除(&T)";
constexpr std::string_view kTabPopup = "TAB文字を削除(&T)";
constexpr Frame::Guard kGuarded = Frame::Guard::NonEmptyText;
constexpr Frame::Guard kUnguarded = Frame::Guard::None;

}  // namespace

void addBlankDeletionRows(std::vector<CommandDecl>& table) {
  table.push_back({.name = "delete-empty-lines",
                   .handler = "Mtrim1Click",
                   .mainItems = {{kDeleteMenu, "Mtrim1", "空行を削除(&N)", "空行を削除"}},
                   .popupItems = {{"", "N28", "空行を削除(&N)", "空行を削除"}},
                   .tool = ToolPlace{"ToolButton13", "空行を削除", "空行を削除します。"},
                   .frame = {.guard = kGuarded, .busyCursor = true},
                   .run = noParams<deleteEmptyLines>});
  table.push_back({.name = "trim-left",
                   .handler = "MtrimL1Click",
                   .mainItems = {{kBlankMenu, "MtrimL1", "行頭", "行頭の空白を削除"}},
                   .popupItems = {{kBlankPopup, "N22", "行頭", "行頭の空白を削除"}},
                   .frame = {.guard = kGuarded, .busyCursor = true, .wordWrapOff = true},
                   .run = noParams<trimLineStarts>});
  table.push_back({.name = "trim-right",
                   .handler = "MtrimR1Click",
                   .mainItems = {{kBlankMenu, "MtrimR1", "行末", "行末の空白を削除"}},
                   .popupItems = {{kBlankPopup, "N20", "行末", "行末の空白を削除"}},
                   .frame = {.guard = kGuarded, .busyCursor = true},
                   .run = noParams<trimLineEnds>});
  table.push_back(
      {.name = "delete-blanks",
       .handler = "Mall1bytetrim1Click",
       .mainItems = {{kBlankMenu, "Mall1bytetrim1", "全て－1ﾊﾞｲﾄ", "１ﾊﾞｲﾄ空白を削除します。"}},
       .popupItems = {{kBlankPopup, "N110", "全て－1ﾊﾞｲﾄ", "１ﾊﾞｲﾄ空白を削除します。"}},
       .frame = {.guard = kGuarded},
       .run = noParams<deleteAllBlanks>});
  table.push_back(
      {.name = "delete-wide-blanks",
       .handler = "Mall2bytetrim1Click",
       .mainItems = {{kBlankMenu, "Mall2bytetrim1", "全て－2ﾊﾞｲﾄ",
                      "全ての2ﾊﾞｲﾄ空白を削除します。"}},
       .popupItems = {{kBlankPopup, "N21", "全て－2ﾊﾞｲﾄ", "全ての2ﾊﾞｲﾄ空白を削除します。"}},
       .frame = {.guard = kGuarded},
       .run = noParams<deleteAllWideBlanks>});
  table.push_back({.name = "delete-tabs",
                   .handler = "Malltabdelete1Click",
                   .mainItems = {{kTabMenu, "Malltabdelete1", "全てのTAB", "全てのTAB"}},
                   .popupItems = {{kTabPopup, "TAB2", "全てのTAB", "全てのTAB"}},
                   .frame = {.guard = kUnguarded, .busyCursor = true},
                   .run = noParams<deleteAllTabs>});
  table.push_back({.name = "delete-leading-tabs",
                   .handler = "Mtoptabdelete1Click",
                   .mainItems = {{kTabMenu, "Mtoptabdelete1", "行頭のTAB", "行頭のTAB"}},
                   .popupItems = {{kTabPopup, "TAB1", "行頭のTAB", "行頭のTAB"}},
                   .frame = {.guard = kUnguarded, .busyCursor = true, .wordWrapOff = true},
                   .run = noParams<deleteLeadingTabs>});
  table.push_back({.name = "delete-line-breaks",
                   .handler = "McrdelClick",
                   .mainItems = {{kDeleteMenu, "Mcrdel", "改行コードを削除(&C)", ""}},
                   .popupItems = {{"", "N19", "改行コードを削除", ""}},
                   .frame = {.guard = kUnguarded, .busyCursor = true},
                   .run = noParams<deleteLineBreaks>});
}

}  // namespace trelvo2::commands
