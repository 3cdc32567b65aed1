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
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/dialogs/open_dialog.h"
#include "app/dialogs/prompts.h"
#include "app/platform/local_path.h"
#include "app/window/main_window.h"
#include "app/window/recent_files_menu.h"
#include "app/window/status_panels.h"
#include "codes/extended_open.h"
#include "codes/utf8_text.h"
#include "core/file_facts.h"
#include "core/file_io.h"
#include "core/session.h"

namespace trelvo2::app {
namespace {

const QString kOpenQuestion =
    QStringLiteral("テキストが変更されています。読み込んでよろしいですか？");
const QString kNewQuestion = QStringLiteral("テキストが変更されています。削除しますか？");
const QString kChangedQuestion =
    QStringLiteral("ファイル \"%1\" は他のプログラムで変更されました。読み直しますか？");
const QString kEditsLost = QStringLiteral("\n変更した内容は失われます。");
const QString kDeletedNote = QStringLiteral("ファイル \"%1\" は他のプログラムで削除されました。");
const QString kLossQuestion =
    QStringLiteral("Unicode にない文字 %1 個を U+FFFD (\uFFFD) にして保存します。よろしいですか？");
// Indexed by TextEncoding.
const QStringList kEncodingNames = {QStringLiteral("シフトJIS"), QStringLiteral("UTF-8"),
                                    QStringLiteral("UTF-8 (BOM付き)")};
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

QString encodingName(TextEncoding encoding) {
  return kEncodingNames.at(static_cast<int>(encoding));
}

QString savedHint(TextEncoding encoding) {
  return QStringLiteral("%1 で保存しました。").arg(encodingName(encoding));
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
  session_.Encoding = TextEncoding::ShiftJis;
  session_.Disk.reset();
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
    rememberFile();
  }
  UpdateCaretPanels();
  UpdateFileProperties();
}

// The question comes up over the busy cursor of the save that asks it.
bool TForm1::mayLoseCharacters(std::size_t count) {
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  const bool yes = prompts_.warningYesNo(kLossQuestion.arg(count));
  QApplication::restoreOverrideCursor();
  return yes;
}

void TForm1::MsaveClick() {
  SaveOutcome outcome = SaveOutcome::NoFile;
  {
    WaitCursor wait;
    outcome = saveDocument(session_, doc_,
                           [this](std::size_t count) { return mayLoseCharacters(count); });
  }
  if (outcome == SaveOutcome::NoFile) {
    MTsave1Click();
    return;
  }
  if (outcome == SaveOutcome::Stopped) return;
  SetTitleFile(bareName(fromLocalPath(session_.SaveDialog1.FileName)));
  panels_->setText(2, QString());
  UpdateFileProperties();
  ShowAppHint(savedHint(session_.Encoding));
  rememberFile();
}

// The dialog starts with the encoding the file has, so that a UTF-8 file stays UTF-8 unless
// the user chooses otherwise.
void TForm1::MTsave1Click() {
  FileDialogState& save = session_.SaveDialog1;
  if (save.FileName.empty()) save.FileName = session_.OpenDialog1.FileName;
  QString name = fromLocalPath(save.FileName);
  std::optional<SaveAnswer> chosen;
  do {
    chosen = prompts_.saveDocumentName(saveDialogRequest(fromLocalPath(save.InitialDir), name),
                                       kEncodingNames, static_cast<int>(session_.Encoding));
    if (chosen) name = chosen->path;
  } while (chosen && !mayReplaceUnlisted(prompts_, chosen->path));
  if (chosen) {
    const auto encoding = static_cast<TextEncoding>(
        std::clamp(chosen->encoding, 0, static_cast<int>(kEncodingNames.size()) - 1));
    bool saved = false;
    {
      WaitCursor wait;
      saved = saveDocumentAs(session_, doc_, localPath(chosen->path), encoding,
                             [this](std::size_t count) { return mayLoseCharacters(count); });
    }
    if (saved) {
      panels_->setText(2, QString());
      SetTitleFile(bareName(fromLocalPath(save.FileName)));
      ShowAppHint(savedHint(session_.Encoding));
      rememberFile();
    }
  }
  UpdateFileProperties();
}

// Reloading throws the edits away, so a changed document asks first, as Open does.
void TForm1::MreloadClick() {
  if (!mayReload(session_) || !mayReplaceDocument()) return;
  reloadFile();
}

// A file saved or opened as UTF-8 is read through the UTF-8 open again.
void TForm1::reloadFile() {
  std::size_t lost = 0;
  {
    WaitCursor wait;
    if (session_.Encoding == TextEncoding::ShiftJis) {
      if (!reloadDocument(session_, doc_)) return;
    } else {
      lost = extendedOpen(session_, doc_, session_.OpenDialog1.FileName, OpenMode::Utf8).lost;
      doc_.SetModified(false);  // the file as it is, as a reload of any file
    }
  }
  UpdateCaretPanels();
  UpdateFileProperties();
  if (lost > 0) {
    prompts_.information(QStringLiteral("シフトJISにない文字 %1 個を「?」にしました。").arg(lost));
  }
}

void TForm1::rememberFile() {
  recentFiles_->files().add(session_.OpenDialog1.FileName);
}

// A file that is gone is reported with Open's error and leaves the list.
void TForm1::openRecent(const std::string& path) {
  if (!fileFacts(path)) {
    recentFiles_->files().remove(path);
    reportError(QString::fromUtf8(openError(path, ENOENT)));
    return;
  }
  if (!mayReplaceDocument()) return;
  {
    WaitCursor wait;
    openDocument(session_, doc_, path, std::nullopt);
  }
  panels_->setText(1, QString());
  panels_->setText(2, QString());
  SetTitleFile(bareName(currentFileName()));
  rememberFile();
  UpdateCaretPanels();
  UpdateFileProperties();
}

void TForm1::checkDiskFile() {
  if (!session_.Disk) return;
  const std::optional<DiskStamp> now = diskStamp(session_.OpenDialog1.FileName);
  if (now == session_.Disk) return;
  // Taken before asking: the box's own activations must not ask again, and a deleted file is
  // told once.
  session_.Disk = now;
  if (!now) {
    prompts_.information(kDeletedNote.arg(currentFileName()));
    return;
  }
  QString question = kChangedQuestion.arg(currentFileName());
  if (doc_.Modified()) question += kEditsLost;
  if (prompts_.warningYesNo(question)) reloadFile();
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
  rememberFile();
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
    rememberFile();
  });
  UpdateCaretPanels();
  UpdateFileProperties();
}

}  // namespace trelvo2::app
