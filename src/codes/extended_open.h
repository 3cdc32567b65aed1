// Opening a file through a decoding step: the file is read and split into lines as Open's
// extended forms read it, the conversion runs on the text, and the result becomes the
// document. Shared by the window's "開く－拡張" items and the CLI's --open.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "codes/jconvert_mail_header.h"
#include "core/session.h"
#include "core/text_buffer.h"
#include "core/text_sink.h"

namespace trelvo2 {

enum class OpenMode { Auto, Jis, Euc, Utf8, Uu, Base64, BinHex, MailHeader, BreaksAuto, Cr, Lf };

struct OpenModeDecl {
  OpenMode mode;
  std::string_view cliName;  // --open=NAME
  std::string_view item;     // its menu item
  bool fullPathCaption;      // the caption names the file with its folder
  std::string_view help;     // what --list says of it
};

std::span<const OpenModeDecl> openModes();
const OpenModeDecl* findOpenMode(std::string_view cliName);

struct ExtendedOpenResult {
  std::size_t lost = 0;  // UTF-8 characters that Shift_JIS cannot hold, each made "?"
  bool stopped = false;  // progress asked the conversion to stop: nothing changed
};

// Reads path whole (a file shortened while it is read is a read error), then changes the document
// (a whole-text write, which marks it modified) and makes path both the current file and the save
// target. A file that cannot be read throws the open error and changes nothing. The line-break
// modes convert the file's own bytes before the lines are split, so a file with CR or LF breaks
// arrives with single CR LF breaks.
// The mail-header decoding, the one conversion that may take long, tells progress, which may
// stop it; the document and the names then stay as they were.
ExtendedOpenResult extendedOpen(Session& session, TextBuffer& doc, const std::string& path,
                                OpenMode mode, const DecodeProgress& progress = {});

// The text of an extended open of bytes: up to the first NUL byte, every line ending with
// CR LF, then converted.
ExtendedOpenResult convertForOpen(std::string_view bytes, OpenMode mode, std::string& text,
                                  const DecodeProgress& progress = {});

// Whether an open in this mode can hand its text over in pieces as it decodes: Base64, uu and
// BinHex, which write front to back.
bool opensInPieces(OpenMode mode);

// For a mode that opensInPieces: the text extendedOpen would give, handed to sink in pieces;
// nothing else changes. Base64 and uu read the file `piece` bytes at a time.
inline constexpr std::size_t kOpenPiece = std::size_t{1} << 20;
void extendedOpenTo(const std::string& path, OpenMode mode, TextSink& sink,
                    std::size_t piece = kOpenPiece);

}  // namespace trelvo2
