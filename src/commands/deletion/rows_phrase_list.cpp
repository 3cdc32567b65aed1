// Row of the deletion of every phrase of a list.
#include "commands/deletion/phrase_list_deletion.h"
#include "commands/frame/table_rows.h"

namespace trelvo2::commands {
namespace {

// The "list" values, one phrase per item, are all deleted from the document.
CommandResult runDeletePhrases(CommandContext& context) {
  deletePhrases(context.doc, context.params.list("list"));
  return {};
}

}  // namespace

// Also used by delete-lines-with-any, so both list commands ask the same way: as a field of the
// command's dialog, asked once with its other fields.
ParamDecl phraseListParam() {
  return {.name = "list",
          .kind = ParamKind::List,
          .ask = Ask::Dialog,
          .initial = {[](const TextBuffer& doc) { return doc.SelText(); },
                      "the selected text's lines (--select); the list dialog offers the "
                      "selection as the phrase being edited"},
          .help = "a Shift_JIS file, one phrase per line"};
}

void addPhraseListRows(std::vector<CommandDecl>& table) {
  // Asked through the List dialog; linesStream is given no arguments here.
  table.push_back({.name = "delete-phrases",
                   .handler = "Mrenzoku1Click",
                   .mainItems = {{"Mrenzoku1", "検索語句削除　連続(&R)", "連続削除します。"}},
                   .popupItems = {{"R1", "検索語句削除　連続(&R)", "連続削除します。"}},
                   .frame = {.busyCursor = true, .markChanged = true},
                   .params = {phraseListParam()},
                   .dialog = DialogDecl{DialogKind::List, "検索語句削除　連続"},
                   .run = runDeletePhrases,
                   .stream = linesStream()});
}

}  // namespace trelvo2::commands
