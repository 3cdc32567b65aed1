// Rows of the deletion and extraction of the lines that hold a phrase or match a regular
// expression.
#include <string>

#include "commands/deletion/regex_lines.h"
#include "commands/deletion/search_lines.h"
#include "commands/frame/table_rows.h"

namespace trelvo2::commands {
namespace {

// Shared by every phrase and regex input box in this file; only the caption differs.
constexpr std::string_view kPrompt = "検索する文字列";
constexpr std::string_view kExtractHint = "語句を検索して行を抽出します。";
// Frame captionMarker values, added to the window caption after a delete or an extract has run.
constexpr std::string_view kDeletedMarker = "（行削除）";
constexpr std::string_view kExtractedMarker = "（行抽出）";

std::string extractedMessage(std::size_t count) {
  return std::to_string(count) + "　行抽出しました！";
}

// Shown in the information box by the window, on standard error by the CLI.
CommandResult extractedResult(std::size_t count) {
  return {.message = extractedMessage(count), .messageKind = MessageKind::Information};
}

// A "fold" value other than 0 turns folding on; the fold parameter starts as "1", so folding is on
// unless it is turned off.
Regex patternOf(const ParamValues& params) {
  return Regex(params.text("regex"), params.integer("fold") != 0);
}

// A pattern that does not compile fails the command's run on the whole document; a chain with
// one takes that path, so that the failure shows as it does there.
bool patternCompiles(const ParamValues& params) {
  // Building the Regex is the whole test; the run function builds it again from the same
  // parameters.
  try {
    patternOf(params);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

CommandResult runDeleteLinesWith(CommandContext& context) {
  deleteLinesWith(context.doc, context.params.text("phrase"));
  return {};
}

CommandResult runExtractLinesWith(CommandContext& context) {
  // Extracting returns the count of lines taken, which becomes the shown message.
  return extractedResult(extractLinesWith(context.doc, context.params.text("phrase")));
}

CommandResult runDeleteLinesMatching(CommandContext& context) {
  deleteLinesMatching(context.doc, patternOf(context.params));
  return {};
}

CommandResult runExtractLinesMatching(CommandContext& context) {
  return extractedResult(extractLinesMatching(context.doc, patternOf(context.params)));
}

// The lines a piece gives, counted over all the pieces.
std::size_t extractedWith(TextBuffer& doc, const ParamValues& params) {
  // The per-piece count that talliedStream adds up; extractedResult then turns the total into the
  // message.
  return extractLinesWith(doc, params.text("phrase"));
}

// The regex counterpart of extractedWith, building the pattern again for each piece.
std::size_t extractedMatching(TextBuffer& doc, const ParamValues& params) {
  return extractLinesMatching(doc, patternOf(params));
}

// Deletes each line that holds any phrase of the list.
CommandResult runDeleteLinesWithAny(CommandContext& context) {
  deleteLinesWithAny(context.doc, context.params.list("list"));
  return {};
}

// The caption names the command; the prompt, the initial selection and the help are the same for
// every phrase row.
ParamDecl phraseParam(std::string_view caption) {
  return {.name = "phrase",
          .kind = ParamKind::Text,
          .ask = Ask::InputBox,
          .caption = caption,
          .prompt = kPrompt,
          .initial = selectedText(),
          .help = "a line holding these bytes anywhere is chosen"};
}

// "regex" comes first and "fold" second; input boxes are asked in declaration order, and fold is
// never asked.
std::vector<ParamDecl> regexParams(std::string_view caption) {
  return {
      {.name = "regex",
       .kind = ParamKind::Text,
       .ask = Ask::InputBox,
       .caption = caption,
       .prompt = kPrompt,
       .initial = selectedText(),
       .help = "a regular expression (Oniguruma's Ruby syntax, matched on Shift_JIS characters, "
               "^ and $ at each line's start and end); a line in which it matches is chosen"},
      regexFoldParam()};
}

}  // namespace

// Declared outside the anonymous namespace, so other files can use it. The initial text is always
// "1", and --list reports it as "1".
ParamDecl regexFoldParam() {
  return {.name = "fold",
          .kind = ParamKind::Flag,
          .ask = Ask::Never,
          .initial = {[](const TextBuffer&) { return std::string("1"); }, "1"},
          .help = "1: case and the width of letters, digits and katakana do not count"};
}

// Appends five rows; delete-lines-with-any gets its list through the shared list parameter and the
// List dialog.
void addSearchLineRows(std::vector<CommandDecl>& table) {
  table.push_back(
      {.name = "delete-lines-with",
       .handler = "Mdeleteline1Click",
       .mainItems = {{"Mdeleteline1", "検索行削除(&G)", "検索行削除をします。"}},
       .popupItems = {{"G1", "検索行削除(&G)", "検索行削除をします。"}},
       .tool = ToolPlace{"ToolButton15", "検索行削除", "検索語句のある行を削除します。"},
       .frame = {.guard = Frame::Guard::NonEmptyText,
                 .markChanged = true,
                 .captionMarker = kDeletedMarker},
       .params = {phraseParam("検索行削除")},
       .run = runDeleteLinesWith,
       .stream = linesStream(noBreakIn<"phrase">)});
  // Both main-menu items run this command, so findCommandByItem finds it by either name.
  table.push_back({.name = "extract-lines-with",
                   .handler = "Mpickupline1Click",
                   .mainItems = {{"Mpickupline1", "検索行抽出(&F)", kExtractHint},
                                 {"Mpickupline2", "検索行抽出(&C)", kExtractHint}},
                   .popupItems = {{"N25", "検索行抽出", kExtractHint}},
                   .frame = {.guard = Frame::Guard::NonEmptyText,
                             .markChanged = true,
                             .captionMarker = kExtractedMarker},
                   .params = {phraseParam("検索行抽出")},
                   .run = runExtractLinesWith,
                   .stream = talliedStream(noBreakIn<"phrase">, extractedWith, extractedResult)});
  // No guard, unlike the other rows here, so an empty document runs through.
  table.push_back(
      {.name = "delete-lines-with-any",
       .handler = "Mrenzokudeleteline1Click",
       .mainItems = {{"Mrenzokudeleteline1", "検索行削除　連続(&U)",
                      "検索行削除を連続して行います。"}},
       .popupItems = {{"U1", "検索行削除　連続(&U)", "検索行削除を連続して行います。"}},
       .frame = {.busyCursor = true, .markChanged = true, .captionMarker = kDeletedMarker},
       .params = {phraseListParam()},
       .dialog = DialogDecl{DialogKind::List, "検索行削除 連続"},
       .run = runDeleteLinesWithAny,
       .stream = linesStream()});
  // Has only a pop-up item and a tool-bar item, and no main-menu item. patternCompiles decides
  // whether the pattern is run over pieces.
  table.push_back({.name = "delete-lines-matching",
                   .handler = "S1Click",
                   .popupItems = {{"S1", "検索行削除　正規表現(&S)", "検索行削除をします。"}},
                   .tool = ToolPlace{"ToolButton18", "検索行削除－正規表現",
                                     "検索語句を正規表現で探して行削除します。"},
                   .frame = {.guard = Frame::Guard::NonEmptyText,
                             .markChanged = true,
                             .captionMarker = kDeletedMarker},
                   .params = regexParams("検索行削除－正規表現"),
                   .run = runDeleteLinesMatching,
                   .stream = linesStream(patternCompiles)});
  // Counts matches per piece like extract-lines-with, but with the regex.
  table.push_back({.name = "extract-lines-matching",
                   .handler = "N24Click",
                   .popupItems = {{"N24", "検索行抽出　正規表現", "検索行抽出－正規表現です。"}},
                   .frame = {.guard = Frame::Guard::NonEmptyText,
                             .markChanged = true,
                             .captionMarker = kExtractedMarker},
                   .params = regexParams("検索行抽出－正規表現"),
                   .run = runExtractLinesMatching,
                   .stream = talliedStream(patternCompiles, extractedMatching, extractedResult)});
}

}  // namespace trelvo2::commands
