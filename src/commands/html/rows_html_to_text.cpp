// Rows of HTML to text and its variants with clean-ups, all in the editor's pop-up menu.
#include "commands/frame/table_rows.h"
#include "commands/html/html_to_text.h"

namespace trelvo2::commands {
namespace {

template <void (*F)(TextBuffer&, ProgressPort&)>
CommandResult withProgress(CommandContext& context) {
  F(context.doc, context.progress);
  return {};
}

}  // namespace

void addHtmlToTextRows(std::vector<CommandDecl>& table) {
  table.push_back({.name = "html-to-text",
                   .handler = "MhtmlClick",
                   .popupItems = {{"N2", "標準削除", "標準で削除します。"}},
                   .frame = {.guard = Frame::Guard::NonEmptyText},
                   .run = withProgress<htmlToText>});
  // The clean-ups run on an empty document too, as they do when chosen themselves.
  table.push_back({.name = "html-to-text-all",
                   .handler = "MhtmlallClick",
                   .popupItems = {{"htmlTAB2", "html->テキスト抽出(＋TAB，行頭空白，空行削除)",
                                   "html->テキスト抽出(＋TAB，行頭空白，空行削除)"}},
                   .run = withProgress<htmlToTextTabsBlanksEmpty>});
  table.push_back({.name = "html-to-text-tabs",
                   .handler = "htmlTAB1Click",
                   .popupItems = {{"htmlTAB3", "html->テキスト抽出(＋TAB，空行削除)",
                                   "htmlからテキストを抽出します。"}},
                   .run = withProgress<htmlToTextTabsEmpty>});
  table.push_back({.name = "html-to-text-empty",
                   .handler = "html1Click",
                   .popupItems = {{"html2", "html->テキスト抽出(＋空行削除)",
                                   "htmlからテキストを抽出します。"}},
                   .run = withProgress<htmlToTextEmpty>});
}

}  // namespace trelvo2::commands
