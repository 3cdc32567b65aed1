// The document's files: New, Open, Save, Save As, Reload, dropped files and the file named on
// the command line.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "app/dialogs/open_dialog.h"
#include "app/dialogs/prompts.h"
#include "app/platform/local_path.h"
#include "app/window/main_window.h"
#include "app/window/status_panels.h"
#include "codes/utf8_text.h"
#include "core/file_facts.h"
#include "core/session.h"

namespace trelvo2::app {
namespace {

const QString kOpenQuestion =
    QStringLiteral("テキストが変更されています。読み込んでよろしいですか？");
const QString kNewQuestion = QStringLiteral("テキストが変更されています。削除しますか？");
// Open reads bytes as Shift_JIS; a UTF-8 file shows garbled, so the hint names the way in.
const QString kUtf8Hint = QStringLiteral(
    "UTF-8のファイルのようです。開く－拡張 › 文字ｺｰﾄﾞ変換読み込み › UTF-8->シフトJIS "
    "で読み込めます。");

QString bareName(const QString& path) {
  return QFileInfo(path).fileName();
}

FileDialogRequest saveDialogRequest(const QString& folder, const QString& name) {
  return {QStringLiteral("ﾃｷｽﾄに名前を付けて保存"),
          folder,
          name,
          {{QStringLiteral("ﾃｷｽﾄ(*.txt)"), QStringLiteral("*.txt")},
           {QStringLiteral("ﾘｯﾁﾃｷｽﾄ(*.rtf)"), QStringLiteral("*.rtf")},
           {QStringLiteral("すべて"), QStringLiteral("*")}},
          QStringLiteral("txt")};
}

// The busy cursor while a file is read or written, gone again also when that fails.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The first dropped entry, when it is a file on this machine, read from the address's own bytes.
QString firstDroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().isEmpty()) return {};
  const QUrl first = data->urls().constFirst();
  if (!first.isLocalFile()) return {};
  const QByteArray bytes =
      QByteArray::fromPercentEncoding(first.path(QUrl::FullyEncoded).toLatin1());
  return fromLocalPath(bytes.toStdString());
}

// The save dialog asks before it replaces a file it lists; a file whose name the locale cannot
// spell it neither lists nor sees, so the same question is asked here.
bool mayReplaceUnlisted(Prompts& prompts, const QString& chosen) {
  std::error_code error;
  if (QFileInfo::exists(chosen) || !std::filesystem::exists(localPath(chosen), error)) return true;
  return prompts.warningYesNo(QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                  .arg(QFileInfo(chosen).fileName()));
}

}  // namespace

// Every way in reads the file the same way, UTF-16 with its byte-order mark included, and
// reads it whole before the document changes: a file that cannot be read leaves the document,
// the names and the folders as they were.
bool TForm1::mayReplaceDocument() {
  return !doc_.Modified() || doc_.GetTextLen() == 0 || prompts_.warningYesNo(kOpenQuestion);
}

QString TForm1::currentFileName() const {
  return fromLocalPath(session_.OpenDialog1.FileName);
}

void TForm1::MnewClick() {
  if (doc_.Modified() && !prompts_.warningYesNo(kNewQuestion)) return;
  doc_.Lines().Clear();
  panels_->setText(1, QString());
  panels_->setText(2, QString());
  session_.OpenDialog1.FileName.clear();
  session_.SaveDialog1.FileName.clear();
  SetTitleFile(QStringLiteral("新規文書"));
}

void TForm1::MopenClick() {
  if (!mayReplaceDocument()) return;
  if (const std::optional<std::string> chosen = prompts_.openDocumentPath(
          openDialogRequest(fromLocalPath(session_.OpenDialog1.InitialDir)))) {
    {
      WaitCursor wait;
      // The open dialog's folder stays; the save dialog starts where the open dialog does.
      openDocument(session_, doc_, *chosen, std::nullopt);
      session_.SaveDialog1.InitialDir = session_.OpenDialog1.InitialDir;
    }
    panels_->setText(1, QString());
    panels_->setText(2, QString());
    SetTitleFile(bareName(currentFileName()));
    if (looksLikeUtf8(doc_.Text())) {
      ShowAppHint(kUtf8Hint);
    } else if (panels_->text(StatusPanels::kCount - 1) == kUtf8Hint) {
      ShowAppHint(QString());  // it spoke of the file before
    }
  }
  UpdateCaretPanels();
  UpdateFileProperties();
}

void TForm1::MsaveClick() {
  bool saved = false;
  {
    WaitCursor wait;
    saved = saveDocument(session_, doc_);
  }
  if (!saved) {
    MTsave1Click();
    return;
  }
  SetTitleFile(bareName(fromLocalPath(session_.SaveDialog1.FileName)));
  panels_->setText(2, QString());
  UpdateFileProperties();
}

void TForm1::MTsave1Click() {
  FileDialogState& save = session_.SaveDialog1;
  if (save.FileName.empty()) save.FileName = session_.OpenDialog1.FileName;
  QString name = fromLocalPath(save.FileName);
  std::optional<QString> chosen;
  do {
    chosen = prompts_.saveFileName(saveDialogRequest(fromLocalPath(save.InitialDir), name));
    if (chosen) name = *chosen;
  } while (chosen && !mayReplaceUnlisted(prompts_, *chosen));
  if (chosen) {
    {
      WaitCursor wait;
      saveDocumentAs(session_, doc_, localPath(*chosen));
    }
    panels_->setText(2, QString());
    SetTitleFile(bareName(fromLocalPath(save.FileName)));
  }
  UpdateFileProperties();
}

void TForm1::MreloadClick() {
  bool reloaded = false;
  {
    WaitCursor wait;
    reloaded = reloadDocument(session_, doc_);
  }
  if (!reloaded) return;
  UpdateCaretPanels();
  UpdateFileProperties();
}

void TForm1::dragEnterEvent(QDragEnterEvent* e) {
  if (!firstDroppedFile(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* e) {
  const QString path = firstDroppedFile(e->mimeData());
  if (path.isEmpty()) return;
  e->acceptProposedAction();
  runGuarded([&] { WMDropFiles(path); });
}

// A drop replaces a changed document only when the user agrees, as Open does: a file let go
// over the window by mistake must not cost the typed text.
void TForm1::WMDropFiles(const QString& path) {
  if (!mayReplaceDocument()) return;
  {
    WaitCursor wait;
    openDocument(session_, doc_, localPath(path), std::nullopt);
  }
  UpdateCaretPanels();
  UpdateFileProperties();
  SetTitleFile(bareName(currentFileName()));
}

// The arguments joined with single blanks name the file, wildcards allowed: an unquoted path
// with blanks arrives whole. The names keep the folder, so that Save and Reload find the file
// whatever the current folder is.
void TForm1::openCommandLine(const QStringList& args) {
  if (args.isEmpty()) return;
  const QString arg = args.join(u' ');
  const QString name = fromLocalPath(FindDiskName(localPath(arg)));
  QString folder = QFileInfo(arg).absolutePath();
  if (!folder.endsWith(u'/')) folder += u'/';
  // Nothing matched: the name as given, so that the error names what the user asked for.
  const QString path = folder + (name.isEmpty() ? QFileInfo(arg).fileName() : name);
  runGuarded([&] {
    {
      WaitCursor wait;
      openDocument(session_, doc_, localPath(path), localPath(folder));
    }
    panels_->setText(1, QString());
    panels_->setText(2, QString());
    SetTitleFile(name);
  });
  UpdateCaretPanels();
  UpdateFileProperties();
}

}  // namespace trelvo2::app
