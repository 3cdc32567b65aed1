// Find and replace: the find dialog and the repeated searches, the modeless replace dialog's
// buttons and the one-stroke replacement.
#include <map>

#include "app/dialogs/prompts.h"
#include "app/platform/sjis_qstring.h"
#include "app/window/main_window.h"
#include "commands/frame/command_table.h"
#include "commands/frame/given_params.h"
#include "search/find_text.h"
#include "search/replace_text.h"

namespace trelvo2::app {

void TForm1::scrollMatchUp() {
  doc_.ScrollCaret();
  const int first = doc_.FirstVisibleLine();
  const int caretLine = doc_.LineFromChar(-1);
  doc_.LineScroll((caretLine - first) / 2);
}

void TForm1::MserchClick() {
  if (doc_.GetTextLen() == 0) return;
  FindDialogRequest request;
  request.settingsFile = SettingsFile;
  if (doc_.SelLength() > 0) request.selected = QByteArray::fromStdString(doc_.SelText());
  request.reportError = [this](const QString& m) { reportError(m); };
  const std::optional<FindDialogAnswer> answer = prompts_.findDialog(request);
  if (answer) {
    session_.find.text = answer->text.toStdString();
    session_.find.wholeWord = answer->wholeWord;
    session_.find.matchCase = answer->matchCase;
    session_.find.regex = answer->regex;
    shadeFindText();
  }
  doc_.SetFocus();
  if (!answer) return;
  if (answer->up) {
    Mserchnextup1Click();
  } else {
    MserchNextClick();
  }
}

void TForm1::MserchNextClick() {
  doc_.SetFocus();
  if (session_.find.text.empty()) {
    MserchClick();
    return;
  }
  session_.find.down = true;
  FindDialog1Find();
}

void TForm1::Mserchnextup1Click() {
  doc_.SetFocus();
  if (session_.find.text.empty()) {
    MserchClick();
    return;
  }
  session_.find.down = false;
  FindDialog1Find();
}

void TForm1::FindDialog1Find() {
  if (doc_.GetTextLen() == 0) return;
  if (session_.find.text.empty()) {
    MserchClick();
    return;
  }
  shadeFindText();
  const std::optional<Range> match = findInDocument(session_.find, doc_);
  if (!match) {
    prompts_.information(fromSjis(session_.find.text) + QStringLiteral(" 見つかりませんでした"));
    return;
  }
  doc_.SetSelStart(match->start);
  doc_.SetSelLength(match->length);
  scrollMatchUp();
  doc_.SetFocus();
}

void TForm1::Mreplace1Click() {
  ReplaceState& state = session_.replace;
  ReplaceDialogRequest request;
  request.findFromSelection = doc_.SelLength() > 0;
  if (request.findFromSelection) state.findText = doc_.SelText();
  request.values = {QByteArray::fromStdString(state.findText),
                    QByteArray::fromStdString(state.replaceText), state.wholeWord, state.matchCase,
                    state.regex};
  request.pressed = [this](ReplaceButton button, const ReplaceDialogValues& values) {
    ReplaceState& pressedState = session_.replace;
    pressedState.findText = values.find.toStdString();
    pressedState.replaceText = values.replace.toStdString();
    pressedState.wholeWord = values.wholeWord;
    pressedState.matchCase = values.matchCase;
    pressedState.regex = values.regex;
    pressedState.replaceAll = button == ReplaceButton::ReplaceAll;
    runHandler(button == ReplaceButton::FindNext ? &TForm1::ReplaceDialog1Find
                                                 : &TForm1::ReplaceDialog1Replace);
  };
  prompts_.showReplaceDialog(request);
  if (state.replaceAll) doc_.SetSelStart(0);
}

void TForm1::ReplaceDialog1Find() {
  if (!replaceFindNext(doc_, session_.replace)) {
    prompts_.information(QStringLiteral("見つかりませんでした！"));
    return;
  }
  raise();
  activateWindow();
  doc_.SetFocus();
  scrollMatchUp();
}

// Replace takes only an occurrence that Find Next selected and that is still there; with none,
// Find Next runs first, and when it finds nothing no text is replaced. Replace All goes over
// the whole text at once and shows nothing when it finds nothing; a regular expression's is
// the one-stroke command's, case and width folded unless case must match.
void TForm1::ReplaceDialog1Replace() {
  const ReplaceState& state = session_.replace;
  if (state.replaceAll && state.regex) {
    // The command marks the document changed once it has run, so it runs only on a match.
    if (!replaceFindNext(doc_, session_.replace)) return;
    commands::GivenParams params({{"find", state.findText},
                                  {"replace", state.replaceText},
                                  {"fold", state.matchCase ? "0" : "1"}});
    if (runCommand(*commands::findCommand("replace-regex"), params).changed) scrollMatchUp();
    return;
  }
  if (state.replaceAll) {
    commands::GivenParams params({{"find", state.findText},
                                  {"replace", state.replaceText},
                                  {"whole-word", state.wholeWord ? "1" : "0"},
                                  {"match-case", state.matchCase ? "1" : "0"}});
    if (runCommand(*commands::findCommand("replace"), params).changed) scrollMatchUp();
    return;
  }
  if (!holdsFoundOccurrence(doc_, state)) {
    ReplaceDialog1Find();
    if (!holdsFoundOccurrence(doc_, state)) return;
  }
  replaceSelection(doc_, state);
  ReplaceDialog1Find();
}

}  // namespace trelvo2::app
