// Rows of the replacements, by phrase and by regular expression, and of the character count.
#include <string>

#include "commands/frame/stream_phrases.h"
#include "commands/frame/table_rows.h"
#include "search/navigation.h"
#include "search/regex_replace.h"
#include "search/replace_text.h"

namespace trelvo2::commands {
namespace {

// The count followed by a fixed suffix, so a count of 3 gives "3 個置換！".
std::string replacedMessage(std::size_t count) {
  return std::to_string(count) + " 個置換！";
}

CommandResult runReplace(CommandContext& context) {
  const ParamValues& p = context.params;
  // Both flags arrive as integers and any nonzero value turns one on: match-case chooses between
  // CaseMode::Sensitive and CaseMode::Ignore.
  const std::size_t count = replaceAllInDocument(
      context.doc, p.text("find"), p.text("replace"), p.integer("whole-word") != 0,
      p.integer("match-case") != 0 ? CaseMode::Sensitive : CaseMode::Ignore);
  // When nothing was replaced, the result is a default one with no message and no message kind.
  if (count == 0) return {};
  return {.message = replacedMessage(count), .messageKind = MessageKind::Information};
}

CommandResult runReplaceRegex(CommandContext& context) {
  const ParamValues& p = context.params;
  // The fold flag is read as nonzero and passed as a bool to Regex alongside the pattern text.
  const Regex regex(p.text("find"), p.integer("fold") != 0);
  const std::size_t count =
      replaceRegexInDocument(context.doc, regex, RegexReplacement(p.text("replace")));
  if (count == 0) return {};
  return {.message = replacedMessage(count), .messageKind = MessageKind::Information};
}

CommandResult runReplaceAll(CommandContext& context) {
  // The count that comes back is not used, so this command never reports how many texts it
  // replaced.
  replaceEveryInDocument(context.doc, context.params.text("find"), context.params.text("replace"));
  return {};
}

std::unique_ptr<PieceRun> startReplaceAllAcrossBreaks(const CommandDecl&,
                                                      const ParamValues& values) {
  // The streamed form always matches case-sensitively, as the row's help for find says, whatever
  // the dialog path does.
  return phraseReplacingRun(values.text("find"), values.text("replace"), CaseMode::Sensitive);
}

CommandResult countedResult(std::size_t count) {
  return {.message = std::to_string(count) + " 文字", .messageKind = MessageKind::Plain};
}

CommandResult runCountCharacters(CommandContext& context) {
  // The whole-document count, which gives the same total that the stream adds up piece by piece.
  return countedResult(countCharacters(context.doc.Text()));
}

// Pieces cut after a CR LF never cut a character, so their counts add up.
std::size_t countedCharacters(TextBuffer& doc, const ParamValues&) {
  // The parameter values are ignored, because counting takes no parameters.
  return countCharacters(doc.Text());
}

ParamDecl textParam(std::string_view name, std::string_view label, Ask ask, std::string_view help) {
  // The label becomes the prompt; rows whose text is never asked pass an empty label.
  return {.name = name, .kind = ParamKind::Text, .ask = ask, .prompt = label, .help = help};
}

ParamDecl withInitial(ParamDecl param, Initial initial) {
  // The declaration is taken by value and returned changed, so that these helpers can be nested
  // inside one row's initializer.
  param.initial = std::move(initial);
  return param;
}

// 文字の同一視 of the dialog.
ParamDecl asDialogField(ParamDecl param) {
  // Only the way it is asked changes; the rest of the declaration stays as regexFoldParam made it.
  param.ask = Ask::Dialog;
  return param;
}

ParamDecl flagParam(std::string_view name, std::string_view help) {
  // Flags get Ask::Never and no prompt, so their values come only from what the command is given.
  return {.name = name, .kind = ParamKind::Flag, .ask = Ask::Never, .help = help};
}

}  // namespace

// Appends four declarations in this order: replace, replace-all, replace-regex and
// count-characters.
void addReplaceRows(std::vector<CommandDecl>& table) {
  // Replace All of the replace dialog, which gives its texts and options.
  table.push_back(
      {.name = "replace",
       .handler = "ReplaceDialog1Replace",
       .params = {textParam("find", "", Ask::Never, "the text replaced (none: nothing happens)"),
                  textParam("replace", "", Ask::Never, "what takes its place"),
                  flagParam("whole-word", "only where a word break stands on both sides"),
                  flagParam("match-case", "upper and lower case differ")},
       .run = runReplace});
  // Besides its run handler, this row declares a stream built by linesStream from
  // noBreakIn<"find"> and startReplaceAllAcrossBreaks, and its find text starts from
  // selectedText().
  table.push_back(
      {.name = "replace-all",
       .handler = "MreplaceallClick",
       .mainItems = {{"Mreplaceall", "置換　一括(&I)", "指定した語句を全文置換します。"}},
       .frame = {.markChanged = true},
       .params = {withInitial(textParam("find", "検索する文字列(&S)", Ask::Dialog,
                                        "every occurrence at a character start, case-sensitive"),
                              selectedText()),
                  textParam("replace", "置換する文字列(&T)", Ask::Dialog, "what takes its place")},
       .dialog = DialogDecl{DialogKind::Replace, "一括置換"},
       .run = runReplaceAll,
       .stream = linesStream(noBreakIn<"find">, startReplaceAllAcrossBreaks)});
  // Unlike replace-all, this row has no stream, so it runs only through runReplaceRegex.
  table.push_back(
      {.name = "replace-regex",
       .handler = "MreplaceregexClick",
       .mainItems = {{"Mreplaceregex", "置換　一括－正規表現(&X)",
                      "正規表現で探した語句を全文置換します。"}},
       .frame = {.markChanged = true},
       .params = {withInitial(textParam("find", "検索する文字列(&S)", Ask::Dialog,
                                        "a regular expression (Oniguruma's Ruby syntax, matched "
                                        "on Shift_JIS characters line by line, ^ and $ at each "
                                        "line's start and end)"),
                              selectedText()),
                  textParam("replace", "置換する文字列(&T)", Ask::Dialog,
                            "what takes its place: \\0-\\9 and & the match and its groups, "
                            "\\& and \\\\ themselves"),
                  asDialogField(regexFoldParam())},
       .dialog = DialogDecl{DialogKind::Replace, "一括置換－正規表現"},
       .run = runReplaceRegex});
  // The tally pairs countedCharacters for each piece with countedResult for the total, and passes
  // nullptr as its first argument.
  table.push_back({.name = "count-characters",
                   .handler = "McharcountClick",
                   .mainItems = {{"Mcharcount", "文字数(&T)", ""}},
                   .run = runCountCharacters,
                   .stream = talliedStream(nullptr, countedCharacters, countedResult)});
}

}  // namespace trelvo2::commands
