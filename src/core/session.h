// What the editor keeps for the whole run besides the document's bytes: the file names and
// folders of the open and save dialogs, the line store, the marks, the find and replace state
// and the tab width. Plain data, shared by the window and the CLI; the document files are
// opened, reloaded and saved through the functions below.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/file_facts.h"
#include "core/text_buffer.h"

namespace trelvo2 {

// A file dialog's names: paths in the file system's own bytes.
struct FileDialogState {
  std::string FileName;    // a full path, or empty
  std::string InitialDir;  // where the dialog starts when FileName holds no folder
};

struct FindState {
  std::string text;  // Shift_JIS
  bool down = true;
  bool wholeWord = false;
  bool matchCase = false;
  bool regex = false;  // the find text is a regular expression
};

struct ReplaceState {
  std::string findText;  // Shift_JIS
  std::string replaceText;
  bool wholeWord = false;
  bool matchCase = false;
  bool regex = false;       // the find text is a regular expression
  bool found = false;       // `ReplaceFound`
  bool replaceAll = false;  // the dialog's last button was Replace All
};

// How Save writes the document: its own bytes, or converted to UTF-8, with or without a
// byte-order mark.
enum class TextEncoding { ShiftJis, Utf8, Utf8Bom };

struct Session {
  static constexpr int kDefaultTabWidth = 8;

  FileDialogState OpenDialog1;  // the current file name and the open folder
  FileDialogState SaveDialog1;  // the save name and the save folder
  std::string CopiedLine;       // the one-line store of the line copy commands
  std::array<int, 5> MarkLines{};
  FindState find;
  ReplaceState replace;
  int TabWidth = kDefaultTabWidth;                 // in characters
  TextEncoding Encoding = TextEncoding::ShiftJis;  // stays with the file until another is opened
  std::optional<DiskStamp> Disk;  // the current file as last read or written; none: not watched
};

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

// Reads the file whole and only then replaces the document, as Open does (UTF-16 with its
// byte-order mark converted, NUL bytes made blanks); the modified flag is cleared. A file that
// cannot be read throws the open error and leaves the document as it was. The text is read with
// spare capacity, so a command that lengthens it rewrites it in its own storage.
void loadDocument(TextBuffer& doc, const std::string& path);

// Loads the file; then both file names become path and, when folder is given, both folders
// become it. A failure changes neither the document nor the names.
void openDocument(Session& session, TextBuffer& doc, const std::string& path,
                  const std::optional<std::string>& folder);

// Whether the current file is there to be loaded again.
bool mayReload(const Session& session);

// Loads the current file again; false (and nothing done) when no such file exists.
bool reloadDocument(Session& session, TextBuffer& doc);

// Asked before a save in UTF-8 writes anything, with the count of characters that have no
// Unicode form and become U+FFFD; false stops the save.
using LossCheck = std::function<bool(std::size_t lost)>;

enum class SaveOutcome {
  Saved,
  NoFile,   // no file of the save name exists, so the caller asks for a name
  Stopped,  // the loss check said no; nothing was written
};

// Saves to the save name in the session's encoding, keeping the previous file once as its
// backup.
SaveOutcome saveDocument(Session& session, TextBuffer& doc, const LossCheck& mayLose = {});

// Writes the document to path in encoding, which then stays with the file; the current file
// name and the save name become path, and the dialogs' folders stay. False when the loss check
// stopped it (nothing written, nothing changed).
bool saveDocumentAs(Session& session, TextBuffer& doc, const std::string& path,
                    TextEncoding encoding = TextEncoding::ShiftJis, const LossCheck& mayLose = {});

}  // namespace trelvo2
