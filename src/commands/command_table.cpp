/*
 * Builds the editor's table of deletion commands and looks entries up in it. Each entry ties a
 * command name to its event handler name, its places in the main menu, in the popup menu and on
 * the toolbar, the frame flags it runs under, its parameters and the function that runs it. The
 * table is built once, on the first call of commandTable. findCommand and findCommandByItem then
 * search it in the order it was built. The run functions get a CommandContext and act on its
 * document.
 */
#include "commands/command_table.h"

#include "commands/blank_deletion.h"
#include "commands/phrase_deletion.h"

namespace trelvo2::commands {
namespace {

// Adapts a command without parameters or result to the table's calling form.
template <void (*F)(TextBuffer&)>
CommandResult noParams(CommandContext& context) {
  // One instance exists per wrapped function, so the table can store a plain function pointer;
  // every such command returns an empty CommandResult.
  F(context.doc);
  return {};
}

// Main-menu places name their parent by its full path, with levels joined by " › ". Popup places
// name only the submenu, or give an empty parent, as the delete-selection and delete-phrase
// entries do.
constexpr std::string_view kDeleteMenu = "削除(&D)";
constexpr std::string_view kBlankMenu = "削除(&D) › 空白を削除(&H)";
constexpr std::string_view kBlankPopup = "空白を削除(&H)";
constexpr std::string_view kTabMenu = "削除(&D) › TAB文字を削除(&T)";
constexpr std::string_view kTabPopup = "TAB文字を削除(&T)";

CommandResult runDeletePhrase(CommandContext& context) {
  // The key "phrase" must match the parameter name declared in the delete-phrase entry; otherwise
  // the phrase is not found under it.
  deletePhrase(context.doc, context.params.text("phrase"));
  return {};
}

// What the input boxes offer: the selected text, or nothing.
const Initial kSelectedText{[](const TextBuffer& doc) { return doc.SelText(); },
                            "the selected text (--select), else empty"};

// The empty-line and blank commands take kGuarded; the TAB and line-break commands take
// kUnguarded. Their functions still cope with empty text: deleteAllTabs then assigns an empty
// joined text with the old line count.
constexpr Frame::Guard kGuarded = Frame::Guard::NonEmptyText;
constexpr Frame::Guard kUnguarded = Frame::Guard::None;

std::vector<CommandDecl> buildTable() {
  // The order of push_back is the order both lookups search in. A name or item name that appears
  // twice resolves to the earlier entry.
  std::vector<CommandDecl> table;
  table.push_back({.name = "delete-selection",
                   .handler = "MtextdeleteClick",
                   .mainItems = {{kDeleteMenu, "Mtextdelete", "選択範囲削除(&D)",
                                  "選択した範囲を削除します。"}},
                   .popupItems = {{"", "D1", "選択範囲削除(&D)", "選択した範囲を削除します。"}},
                   .tool = ToolPlace{"ToolButton8", "選択範囲削除", "選択範囲を削除します。"},
                   .frame = {.markChanged = true},
                   .run = noParams<deleteSelection>});
  table.push_back(
      {.name = "delete-phrase",
       .handler = "MstringreplaceClick",
       .mainItems = {{kDeleteMenu, "Mstringreplace", "検索語句削除(&I)",
                      "指定した語句を全文から削除します。"}},
       .popupItems = {{"", "I1", "検索語句削除(&I)", "指定した語句を全文から削除します。"}},
       .tool = ToolPlace{"ToolButton9", "一括削除", "全文から語句を一括削除します。"},
       .frame = {.markChanged = true},
       .params = {{.name = "phrase",
                   .kind = ParamKind::Text,
                   .ask = Ask::InputBox,
                   .caption = "一括削除",
                   .prompt = "削除する語句を入力して下さい",
                   .initial = kSelectedText,
                   .help = "the phrase deleted wherever a character begins with it"}},
       .run = runDeletePhrase});
  table.push_back({.name = "delete-empty-lines",
                   .handler = "Mtrim1Click",
                   .mainItems = {{kDeleteMenu, "Mtrim1", "空行を削除(&N)", "空行を削除"}},
                   .popupItems = {{"", "N28", "空行を削除(&N)", "空行を削除"}},
                   .tool = ToolPlace{"ToolButton13", "空行を削除", "空行を削除します。"},
                   .frame = {.guard = kGuarded, .busyCursor = true},
                   .run = noParams<deleteEmptyLines>});
  // Only trim-left and delete-leading-tabs set wordWrapOff. Both rewrite the start of each line
  // through rewriteLines.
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
  // delete-tabs needs no guard, since an empty text leaves lastLineOpen false and no "\r\n" is
  // added.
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
  // deleteLineBreaks removes CR LF pairs only from the selection when it is non-empty, otherwise
  // from the whole text. Lone CR or LF bytes stay.
  table.push_back({.name = "delete-line-breaks",
                   .handler = "McrdelClick",
                   .mainItems = {{kDeleteMenu, "Mcrdel", "改行コードを削除(&C)", ""}},
                   .popupItems = {{"", "N19", "改行コードを削除", ""}},
                   .frame = {.guard = kUnguarded, .busyCursor = true},
                   .run = noParams<deleteLineBreaks>});
  return table;
}

}  // namespace

const std::vector<CommandDecl>& commandTable() {
  // A function-local static is initialised once, even when several threads call this at the same
  // time, so the references and pointers the lookups return stay valid until the program ends.
  static const std::vector<CommandDecl> table = buildTable();
  return table;
}

const CommandDecl* findCommand(std::string_view name) {
  for (const auto& command : commandTable()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// Checks each command's main items, then its popup items, then its tool button. It returns the
// first command with any match, or nullptr when no item or tool has that name.
const CommandDecl* findCommandByItem(std::string_view itemName) {
  for (const auto& command : commandTable()) {
    for (const auto* items : {&command.mainItems, &command.popupItems}) {
      for (const MenuPlace& item : *items) {
        if (item.name == itemName) return &command;
      }
    }
    if (command.tool && command.tool->name == itemName) return &command;
  }
  return nullptr;
}

}  // namespace trelvo2::commands
