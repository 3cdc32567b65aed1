// Shared by the files that declare the rows of the command table, one file per group of
// commands.
#pragma once

#include <string_view>
#include <vector>

#include "commands/frame/command.h"

namespace trelvo2::commands {

// Adapts a command without parameters or result to the table's calling form.
template <void (*F)(TextBuffer&)>
CommandResult noParams(CommandContext& context) {
  F(context.doc);
  return {};
}

// What an input box offers: the selected text, or nothing.
Initial selectedText();
// What a column asks for first: the caret's column, counted from 1.
Initial caretColumn();

// The phrase list of the list dialog, or of a list file.
ParamDecl phraseListParam();

// Whether a regular expression ignores case and the width of letters, digits and katakana:
// on unless the CLI turns it off, as the window's box starts ticked.
ParamDecl regexFoldParam();

void addPhraseDeletionRows(std::vector<CommandDecl>& table);
void addBlankDeletionRows(std::vector<CommandDecl>& table);
void addDuplicateDeletionRows(std::vector<CommandDecl>& table);
void addColumnDeletionRows(std::vector<CommandDecl>& table);
void addPhraseListRows(std::vector<CommandDecl>& table);
void addSearchLineRows(std::vector<CommandDecl>& table);
void addHtmlToTextRows(std::vector<CommandDecl>& table);
void addLineNumberRows(std::vector<CommandDecl>& table);
void addColumnInsertionRows(std::vector<CommandDecl>& table);
void addLineReworkRows(std::vector<CommandDecl>& table);
void addLineRecordRows(std::vector<CommandDecl>& table);
void addCodeRows(std::vector<CommandDecl>& table);
void addReplaceRows(std::vector<CommandDecl>& table);

}  // namespace trelvo2::commands
