#include "app/window/window_frame.h"

#include <QApplication>
#include <QFileInfo>

#include "app/dialogs/prompts.h"
#include "app/platform/sjis_qstring.h"
#include "app/window/command_undo.h"
#include "app/window/main_window.h"
#include "view/editor_view.h"

namespace trelvo2::app {
void WindowFrame::workStarts(const commands::Frame& frame) {
  form_.commandUndo().keep();
  if (frame.busyCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
  if (frame.wordWrapOff) {
    wrapWas_ = form_.RichEdit1->wordWrap();
    form_.RichEdit1->setWordWrap(false);
  }
}

void WindowFrame::workEnds(const commands::Frame& frame) {
  if (frame.wordWrapOff) form_.RichEdit1->setWordWrap(wrapWas_);
  if (frame.busyCursor) QApplication::restoreOverrideCursor();
  // Lines.Assign holds back the selection report; the panels still show the new state.
  form_.UpdateCaretPanels();
}

void WindowFrame::report(const commands::CommandResult& result) {
  switch (result.messageKind) {
    case commands::MessageKind::Information:
      form_.prompts().information(fromUtf8(result.message));
      break;
    case commands::MessageKind::None:
    case commands::MessageKind::Plain:
      form_.prompts().message(fromUtf8(result.message));
      break;
  }
}

// The marker goes after the current file's bare name; the file name itself stays, so Save
// still writes the same file.
void WindowFrame::commandRan(const commands::Frame& frame) {
  if (!frame.captionMarker.empty()) {
    form_.SetTitleFile(
        QFileInfo(form_.currentFileName() + fromUtf8(frame.captionMarker)).fileName());
  }
  if (frame.markChanged) form_.MarkChanged();
}

}  // namespace trelvo2::app
