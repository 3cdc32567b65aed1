/*
 * Opens, reloads and saves the document and keeps the session's file names, encoding and disk
 * stamp in step: each changes only after the load or write it describes has returned. A save in a
 * UTF-8 encoding converts the Shift_JIS text first and asks the loss check before any byte is
 * written.
 */
#include "core/session.h"

#include <filesystem>

#include "core/document_file.h"
#include "core/file_facts.h"
#include "core/file_io.h"
#include "core/sjis_utf8.h"

namespace trelvo2 {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Hands write the bytes the encoding gives: the document's own, or its UTF-8 once the loss
// check agreed. False when it did not.
bool writeEncoded(std::string_view text, TextEncoding encoding, const LossCheck& mayLose,
                  const std::function<void(std::string_view)>& write) {
  if (encoding == TextEncoding::ShiftJis) {
    write(text);
    return true;
  }
  ConvertedText utf8 = sjisToUtf8(text);
  // With no loss check given, or nothing lost, the conversion goes ahead.
  if (utf8.lost > 0 && mayLose && !mayLose(utf8.lost)) return false;
  if (encoding == TextEncoding::Utf8Bom) utf8.bytes.insert(0, kByteOrderMark);
  write(utf8.bytes);
  return true;
}

}  // namespace

std::string folderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // The parent_path of "a.txt" is empty, which becomes ".".
  return folder.empty() ? std::string(".") : folder;
}

void loadDocument(TextBuffer& doc, const std::string& path) {
  LoadDocumentFile(path, doc, Spare::ForRewrite);
  doc.SetModified(false);
}

void openDocument(Session& session, TextBuffer& doc, const std::string& path,
                  const std::optional<std::string>& folder) {
  // Loaded first, so a load that throws leaves the names, encoding and stamp as they were.
  loadDocument(doc, path);
  session.OpenDialog1.FileName = path;
  session.SaveDialog1.FileName = path;
  // The encoding belonged to the previous file.
  session.Encoding = TextEncoding::ShiftJis;
  session.Disk = diskStamp(path);
  if (folder) {
    session.OpenDialog1.InitialDir = *folder;
    session.SaveDialog1.InitialDir = *folder;
  }
}

bool mayReload(const Session& session) {
  return !session.OpenDialog1.FileName.empty() && fileFacts(session.OpenDialog1.FileName);
}

bool reloadDocument(Session& session, TextBuffer& doc) {
  if (!mayReload(session)) return false;
  loadDocument(doc, session.OpenDialog1.FileName);
  session.Disk = diskStamp(session.OpenDialog1.FileName);
  return true;
}

SaveOutcome saveDocument(Session& session, TextBuffer& doc, const LossCheck& mayLose) {
  const std::string& path = session.SaveDialog1.FileName;
  // Checked before converting, so a missing file never reaches the loss check.
  if (path.empty() || !fileFacts(path)) return SaveOutcome::NoFile;
  if (!writeEncoded(doc.Text(), session.Encoding, mayLose,
                    [&](std::string_view bytes) { saveWithBackup(path, bytes); })) {
    return SaveOutcome::Stopped;
  }
  // Taken after the write, so the stamp describes the bytes just saved.
  session.Disk = diskStamp(path);
  doc.SetModified(false);
  return SaveOutcome::Saved;
}

bool saveDocumentAs(Session& session, TextBuffer& doc, const std::string& path,
                    TextEncoding encoding, const LossCheck& mayLose) {
  if (!writeEncoded(doc.Text(), encoding, mayLose,
                    [&](std::string_view bytes) { writeFileAtomically(path, bytes); })) {
    return false;
  }
  // Reached only once the bytes were handed over, so a stopped save keeps the old names and
  // encoding.
  session.OpenDialog1.FileName = path;
  session.SaveDialog1.FileName = path;
  session.Encoding = encoding;
  session.Disk = diskStamp(path);
  doc.SetModified(false);
  return true;
}

}  // namespace trelvo2
