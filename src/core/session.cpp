#include "core/session.h"

#include <filesystem>

#include "core/document_file.h"
#include "core/file_facts.h"
#include "core/file_io.h"

namespace trelvo2 {

std::string folderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

void loadDocument(TextBuffer& doc, const std::string& path) {
  LoadDocumentFile(path, doc, Spare::ForRewrite);
  doc.SetModified(false);
}

void openDocument(Session& session, TextBuffer& doc, const std::string& path,
                  const std::optional<std::string>& folder) {
  loadDocument(doc, path);
  session.OpenDialog1.FileName = path;
  session.SaveDialog1.FileName = path;
  if (folder) {
    session.OpenDialog1.InitialDir = *folder;
    session.SaveDialog1.InitialDir = *folder;
  }
}

bool reloadDocument(Session& session, TextBuffer& doc) {
  if (session.OpenDialog1.FileName.empty() || !fileFacts(session.OpenDialog1.FileName)) {
    return false;
  }
  loadDocument(doc, session.OpenDialog1.FileName);
  return true;
}

bool saveDocument(Session& session, TextBuffer& doc) {
  if (session.SaveDialog1.FileName.empty() || !fileFacts(session.SaveDialog1.FileName)) {
    return false;
  }
  saveWithBackup(session.SaveDialog1.FileName, doc.Text());
  doc.SetModified(false);
  return true;
}

void saveDocumentAs(Session& session, TextBuffer& doc, const std::string& path) {
  doc.Lines().SaveToFile(path);
  session.OpenDialog1.FileName = path;
  session.SaveDialog1.FileName = path;
  doc.SetModified(false);
}

}  // namespace trelvo2
