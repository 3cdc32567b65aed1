// Rows of the selection and phrase deletions.
#include "commands/deletion/phrase_deletion.h"
#include "commands/frame/stream_phrases.h"
#include "commands/frame/table_rows.h"

namespace trelvo2::commands {
namespace {

// Passes the typed bytes of "phrase" to deletePhrase; the frame's markChanged flag marks the
// document once the command has run.
CommandResult runDeletePhrase(CommandContext& context) {
  deletePhrase(context.doc, context.params.text("phrase"));
  return {};
}

// Deletes the phrase by replacing it with empty text, case sensitive; this is the start function
// linesStream takes alongside noBreakIn<"phrase">.
std::unique_ptr<PieceRun> startDeletePhraseAcrossBreaks(const CommandDecl&,
                                                        const ParamValues& values) {
  return phraseReplacingRun(values.text("phrase"), {}, CaseMode::Sensitive);
}

}  // namespace

// Shared by the phrase rows and the search-line rows, so each one offers the current selection as
// its default text.
Initial selectedText() {
  return {[](const TextBuffer& doc) { return doc.SelText(); },
          "the selected text (--select), else empty"};
}

void addPhraseDeletionRows(std::vector<CommandDecl>& table) {
  // Takes no parameters and sets no guard, so nothing is asked and an empty document is not
  // skipped.
  table.push_back({.name = "delete-selection",
                   .handler = "MtextdeleteClick",
                   .mainItems = {{"Mtextdelete", "選択範囲削除(&D)", "選択した範囲を削除します。"}},
                   .popupItems = {{"D1", "選択範囲削除(&D)", "選択した範囲を削除します。"}},
                   .tool = ToolPlace{"ToolButton8", "選択範囲削除", "選択範囲を削除します。"},
                   .frame = {.markChanged = true},
                   .run = noParams<deleteSelection>});
  // The one phrase is asked in its own input box, filled with the selection.
  table.push_back(
      {.name = "delete-phrase",
       .handler = "MstringreplaceClick",
       .mainItems = {{"Mstringreplace", "検索語句削除(&I)", "指定した語句を全文から削除します。"}},
       .popupItems = {{"I1", "検索語句削除(&I)", "指定した語句を全文から削除します。"}},
       .tool = ToolPlace{"ToolButton9", "一括削除", "全文から語句を一括削除します。"},
       .frame = {.markChanged = true},
       .params = {{.name = "phrase",
                   .kind = ParamKind::Text,
                   .ask = Ask::InputBox,
                   .caption = "一括削除",
                   .prompt = "削除する語句を入力して下さい",
                   .initial = selectedText(),
                   .help = "the phrase deleted wherever a character begins with it"}},
       .run = runDeletePhrase,
       .stream = linesStream(noBreakIn<"phrase">, startDeletePhraseAcrossBreaks)});
}

}  // namespace trelvo2::commands
