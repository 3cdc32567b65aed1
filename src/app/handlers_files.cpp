// The document's files: New, Open, Save, Save As, Reload, dropped files and the file named on
// the command line.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "app/form1.h"
#include "app/prompts.h"
#include "app/status_panels.h"
#include "core/document_file.h"
#include "core/file_facts.h"
#include "core/file_io.h"

namespace trelvo2::app {
namespace {

const QString kOpenQuestion =
    QStringLiteral("テキストが変更されています。読み込んでよろしいですか？");
const QString kNewQuestion = QStringLiteral("テキストが変更されています。削除しますか？");

std::string localPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString bareName(const QString& path) {
  return QFileInfo(path).fileName();
}

// A file, not a folder, of that name exists.
bool isFile(const QString& path) {
  return fileFacts(localPath(path)).has_value();
}

FileDialogRequest openDialogRequest(const QString& folder) {
  return {QString(),
          folder,
          QString(),
          {{QStringLiteral("テキスト(txt)"), QStringLiteral("*.txt")},
           {QStringLiteral("ドキュメント"),
            QStringLiteral("*.txt *.doc *.me *.htm *.html *.tex *.sty")},
           {QStringLiteral("HTML"), QStringLiteral("*.htm *.html")},
           {QStringLiteral("TeX"), QStringLiteral("*.tex *.sty")},
           {QStringLiteral("すべて"), QStringLiteral("*")}},
          QStringLiteral("txt")};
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

// The first dropped entry, when it is a file on this machine.
QString firstDroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().isEmpty()) return {};
  const QUrl first = data->urls().constFirst();
  return first.isLocalFile() ? first.toLocalFile() : QString();
}

}  // namespace

// Every way in reads the file the same way, UTF-16 with its byte-order mark included, and
// reads it whole before the document changes: a file that cannot be read leaves the document
// as it was.
void TForm1::loadDocument(const QString& path) {
  WaitCursor wait;
  std::string bytes = readWholeFile(localPath(path));
  loadDocumentBytes(std::move(bytes), doc_.Lines());
  doc_.SetModified(false);
}

bool TForm1::mayReplaceDocument() {
  return !doc_.Modified() || doc_.Text().empty() || prompts_.warningYesNo(kOpenQuestion);
}

void TForm1::MnewClick() {
  if (doc_.Modified() && !prompts_.warningYesNo(kNewQuestion)) return;
  doc_.Lines().Clear();
  panels_->setText(1, QString());
  panels_->setText(2, QString());
  OpenDialog1.FileName.clear();
  SaveDialog1.FileName.clear();
  SetTitleFile(QStringLiteral("新規文書"));
}

void TForm1::MopenClick() {
  if (!mayReplaceDocument()) return;
  if (const std::optional<QString> chosen =
          prompts_.openFileName(openDialogRequest(OpenDialog1.InitialDir))) {
    loadDocument(*chosen);  // on failure the names and folders stay as they were
    OpenDialog1 = {*chosen, QFileInfo(*chosen).absolutePath()};
    SaveDialog1 = OpenDialog1;
    panels_->setText(1, QString());
    panels_->setText(2, QString());
    SetTitleFile(bareName(*chosen));
  }
  UpdateCaretPanels();
  UpdateFileProperties();
}

void TForm1::MsaveClick() {
  if (!isFile(SaveDialog1.FileName)) {
    MTsave1Click();
    return;
  }
  {
    WaitCursor wait;
    saveWithBackup(localPath(SaveDialog1.FileName), doc_.Text());
  }
  doc_.SetModified(false);
  SetTitleFile(bareName(SaveDialog1.FileName));
  panels_->setText(2, QString());
  UpdateFileProperties();
}

void TForm1::MTsave1Click() {
  if (SaveDialog1.FileName.isEmpty()) SaveDialog1.FileName = OpenDialog1.FileName;
  if (const std::optional<QString> chosen =
          prompts_.saveFileName(saveDialogRequest(SaveDialog1.InitialDir, SaveDialog1.FileName))) {
    {
      WaitCursor wait;
      doc_.Lines().SaveToFile(localPath(*chosen));
    }
    OpenDialog1.FileName = *chosen;
    SaveDialog1 = {*chosen, QFileInfo(*chosen).absolutePath()};
    doc_.SetModified(false);
    panels_->setText(2, QString());
    SetTitleFile(bareName(*chosen));
  }
  UpdateFileProperties();
}

void TForm1::MreloadClick() {
  if (!isFile(OpenDialog1.FileName)) return;
  loadDocument(OpenDialog1.FileName);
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
  loadDocument(path);
  OpenDialog1.FileName = path;
  SaveDialog1.FileName = path;
  UpdateCaretPanels();
  UpdateFileProperties();
  SetTitleFile(bareName(path));
}

// The arguments joined with single blanks name the file, wildcards allowed: an unquoted path
// with blanks arrives whole. The names keep the folder, so that Save and Reload find the file
// whatever the current folder is.
void TForm1::openCommandLine(const QStringList& args) {
  if (args.isEmpty()) return;
  const QString arg = args.join(u' ');
  const QString name = QFile::decodeName(FindDiskName(localPath(arg)).c_str());
  QString folder = QFileInfo(arg).absolutePath();
  if (!folder.endsWith(u'/')) folder += u'/';
  // Nothing matched: the name as given, so that the error names what the user asked for.
  const QString path = folder + (name.isEmpty() ? QFileInfo(arg).fileName() : name);
  runGuarded([&] {
    loadDocument(path);
    OpenDialog1 = {path, folder};
    SaveDialog1 = {path, folder};
    panels_->setText(1, QString());
    panels_->setText(2, QString());
    SetTitleFile(name);
  });
  UpdateCaretPanels();
  UpdateFileProperties();
}

}  // namespace trelvo2::app
