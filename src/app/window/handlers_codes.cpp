// Character codes: the extended opens of "開く－拡張(&E)", the width conversions and the
// hexadecimal views of "変換(&C)".
#include <QFileInfo>

#include "app/dialogs/open_dialog.h"
#include "app/dialogs/prompts.h"
#include "app/platform/local_path.h"
#include "app/window/command_undo.h"
#include "app/window/main_window.h"
#include "app/window/window_progress.h"
#include "codes/extended_open.h"

namespace trelvo2::app {
namespace {

const OpenModeDecl& declOf(OpenMode mode) {
  for (const OpenModeDecl& decl : openModes()) {
    if (decl.mode == mode) return decl;
  }
  qFatal("an open mode without its row");
}

}  // namespace

// Asks as Open does before a changed document is replaced; a file that cannot be read leaves
// the document, the names and the caption as they were, and so does キャンセル in the progress
// window of a long decoding.
void TForm1::openExtended(OpenMode mode) {
  if (!mayReplaceDocument()) return;
  const std::optional<std::string> chosen = prompts_.openDocumentPath(
      openDialogRequest(fromLocalPath(session_.OpenDialog1.InitialDir), currentFileName()));
  if (!chosen) return;
  WindowProgress progress(*this);
  bool started = false;
  const auto tell = [&](std::size_t read, std::size_t total) {
    if (!started) {
      progress.start("Mailﾍｯﾀﾞｰ形式->シフトJIS", "Mailﾍｯﾀﾞｰ形式を変換中．．．", total);
      started = true;
    }
    return progress.advance(read);
  };
  // The progress window closes here, or with the port when the open fails.
  commandUndo_->keep();
  ExtendedOpenResult result;
  {
    // Kept for command undo with the caption the open gave, also when it failed.
    const CommandUndo::Stroke stroke(*commandUndo_);
    result = extendedOpen(session_, doc_, *chosen, mode, tell);
    if (started) progress.finish();
    if (result.stopped) return;
    UpdateFileProperties();
    const QString shown = fromLocalPath(*chosen);
    SetTitleFile(declOf(mode).fullPathCaption ? shown : QFileInfo(shown).fileName());
    rememberFile();
    UpdateCaretPanels();
  }
  if (result.lost > 0) {
    prompts_.information(
        QStringLiteral("シフトJISにない文字 %1 個を「?」にしました。").arg(result.lost));
  }
}

void TForm1::Mtojis1Click() {
  openExtended(OpenMode::Auto);
}

void TForm1::MjistosjisClick() {
  openExtended(OpenMode::Jis);
}

void TForm1::MeuctosjisClick() {
  openExtended(OpenMode::Euc);
}

void TForm1::Mutf8tosjisClick() {
  openExtended(OpenMode::Utf8);
}

void TForm1::MUnicodeD1Click() {
  openExtended(OpenMode::Uu);
}

void TForm1::Mbase64D1Click() {
  openExtended(OpenMode::Base64);
}

void TForm1::MBinHexD1Click() {
  openExtended(OpenMode::BinHex);
}

void TForm1::MmailheaderD1Click() {
  openExtended(OpenMode::MailHeader);
}

void TForm1::Mcrauto1Click() {
  openExtended(OpenMode::BreaksAuto);
}

void TForm1::MCRtoCRLF1Click() {
  openExtended(OpenMode::Cr);
}

void TForm1::MLFtoCRLF1Click() {
  openExtended(OpenMode::Lf);
}

}  // namespace trelvo2::app
