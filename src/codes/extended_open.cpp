#include "codes/extended_open.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "codes/jconvert_breaks.h"
#include "codes/jconvert_jis.h"
#include "codes/jconvert_mail_header.h"
#include "codes/jconvert_transfer.h"
#include "codes/utf8_text.h"
#include "core/error.h"
#include "core/file_chunks.h"
#include "core/file_io.h"
#include "core/line_list.h"

namespace trelvo2 {
namespace {

constexpr auto kModes = std::to_array<OpenModeDecl>({
    {OpenMode::Auto, "auto", "Mtojis1", false,
     "JIS or EUC-JP as the text's bytes tell, anything else as it is"},
    {OpenMode::Jis, "jis", "Mjistosjis", false, "JIS (ISO-2022-JP)"},
    {OpenMode::Euc, "euc", "Meuctosjis", false, "EUC-JP"},
    {OpenMode::Utf8, "utf8", "Mutf8tosjis", false,
     "UTF-8, with or without a byte-order mark; characters Shift_JIS cannot hold become \"?\""},
    {OpenMode::Uu, "uu", "MUnicodeD1", false, "uuencode data lines"},
    {OpenMode::Base64, "base64", "Mbase64D1", false, "Base64"},
    {OpenMode::BinHex, "binhex", "MBinHexD1", false, "the character layer of BinHex 4.0"},
    {OpenMode::MailHeader, "mail-header", "MmailheaderD1", false,
     "=?ISO-2022-JP?B?...?= words, left in JIS"},
    {OpenMode::BreaksAuto, "breaks-auto", "Mcrauto1", false,
     "line breaks as the first one (every break ends up CR LF)"},
    {OpenMode::Cr, "cr", "MCRtoCRLF1", true, "every CR becomes CR LF"},
    {OpenMode::Lf, "lf", "MLFtoCRLF1", true, "every LF becomes CR LF"},
});

// The load's split and join: the bytes up to the first NUL, each line followed by CR LF. Bytes
// that already have that form are taken as they are; otherwise the lines are joined into joined.
std::string_view splitAndJoin(std::string_view bytes, std::string& joined) {
  const bool hasNul = std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
  if (!hasNul && hasOnlyCrLfBreaks(bytes) && (bytes.empty() || bytes.ends_with("\r\n"))) {
    return bytes;
  }
  LineList lines;
  lines.reserve(bytes.size() + 2);
  forEachSplitLine(bytes, [&](std::string_view line) { lines.add(line); });
  joined = lines.takeJoined();
  return joined;
}

// Base64 and uu read through one buffer, a piece at a time.
void decodeInPieces(const std::string& path, OpenMode mode, TextSink& sink, std::size_t piece) {
  const bool uu = mode == OpenMode::Uu;
  FileChunks file(path);
  std::size_t keep = 0;
  std::size_t max = piece;
  for (;;) {
    const std::string_view bytes = file.next(max, keep);
    // The text ends at the end of the file or at its first NUL.
    const std::size_t nul = bytes.find('\0');
    if (nul == std::string_view::npos && bytes.size() < max && file.endedShort()) {
      throw Error(openError(path, EIO));
    }
    if (bytes.size() < max || nul != std::string_view::npos) {
      (uu ? DecodeUuTo : DecodeBase64To)(bytes.substr(0, nul), sink);
      return;
    }
    // What the piece's last unit leaves for the next one: a uu line ends at a break, a Base64
    // group after four characters other than CR and LF.
    std::size_t end = 0;
    if (uu) {
      const std::size_t lastBreak = bytes.find_last_of("\r\n");
      if (lastBreak != std::string_view::npos) end = lastBreak + 1;
      DecodeUuTo(bytes.substr(0, end), sink);
    } else {
      end = DecodeBase64GroupsTo(bytes, sink);
    }
    keep = bytes.size() - end;
    max = std::max(piece, 2 * keep);  // a piece without a whole unit grows until it holds one
  }
}

}  // namespace

std::span<const OpenModeDecl> openModes() {
  return kModes;
}

const OpenModeDecl* findOpenMode(std::string_view cliName) {
  for (const OpenModeDecl& decl : kModes) {
    if (decl.cliName == cliName) return &decl;
  }
  return nullptr;
}

ExtendedOpenResult convertForOpen(std::string_view bytes, OpenMode mode, std::string& text,
                                  const DecodeProgress& progress) {
  ExtendedOpenResult result;
  // Conversions of the file's own bytes, before its lines are split.
  std::string converted;
  if (mode == OpenMode::Cr) converted = ConvertLineBreak(bytes, BreakCr, BreakCrLf);
  if (mode == OpenMode::Lf) converted = ConvertLineBreak(bytes, BreakLf, BreakCrLf);
  if (mode == OpenMode::Utf8) {
    ConvertedText utf8 = utf8ToSjis(bytes);
    converted = std::move(utf8.bytes);
    result.lost = utf8.lost;
  }
  const bool wasConverted = mode == OpenMode::Cr || mode == OpenMode::Lf || mode == OpenMode::Utf8;
  if (wasConverted) bytes = converted;
  // These decoders pass over every CR and LF alike and end at the first NUL, so the load's
  // split and join would change nothing they decode: they read the file's bytes as they are.
  if (mode == OpenMode::Base64 || mode == OpenMode::Uu || mode == OpenMode::BinHex) {
    text = mode == OpenMode::Base64 ? DecodeBase64(bytes)
           : mode == OpenMode::Uu   ? DecodeUu(bytes)
                                    : DecodeBinHex(bytes);
    return result;
  }
  std::string joined;
  const std::string_view lines = splitAndJoin(bytes, joined);
  switch (mode) {
    case OpenMode::Auto:
      text = AutoToSjis(lines);
      break;
    case OpenMode::Jis:
      text = JisToSjis(lines);
      break;
    case OpenMode::Euc:
      text = EucToSjis(lines);
      break;
    case OpenMode::MailHeader:
      if (std::optional<std::string> decoded = DecodeMailHeader(lines, progress)) {
        text = std::move(*decoded);
      } else {
        result.stopped = true;
      }
      break;
    case OpenMode::BreaksAuto:
      text = ConvertLineBreakAuto(lines, BreakCrLf);
      break;
    default:  // converted before the split: the lines are the text, taken without a copy
      text = lines.data() == joined.data() ? std::move(joined) : std::move(converted);
      break;
  }
  return result;
}

bool opensInPieces(OpenMode mode) {
  return mode == OpenMode::Base64 || mode == OpenMode::Uu || mode == OpenMode::BinHex;
}

void extendedOpenTo(const std::string& path, OpenMode mode, TextSink& sink, std::size_t piece) {
  if (mode == OpenMode::BinHex) {
    DecodeBinHexTo(readFileAsOpened(path), sink);
    return;
  }
  decodeInPieces(path, mode, sink, piece);
}

ExtendedOpenResult extendedOpen(Session& session, TextBuffer& doc, const std::string& path,
                                OpenMode mode, const DecodeProgress& progress) {
  std::string text;
  ExtendedOpenResult result;
  TextEncoding encoding = TextEncoding::ShiftJis;
  {
    const std::string bytes = readFileAsOpened(path);
    result = convertForOpen(bytes, mode, text, progress);
    // A UTF-8 file is saved as UTF-8 again, its byte-order mark kept when it had one.
    if (mode == OpenMode::Utf8) {
      encoding = bytes.starts_with("\xEF\xBB\xBF") ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    }
  }
  if (result.stopped) return result;
  doc.SetText(std::move(text));
  session.OpenDialog1.FileName = path;
  session.SaveDialog1.FileName = path;
  session.Encoding = encoding;
  session.Disk = diskStamp(path);
  return result;
}

}  // namespace trelvo2
