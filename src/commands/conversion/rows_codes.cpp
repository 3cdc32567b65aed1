// Rows of the width conversions and the hexadecimal views of the menu "変換(&C)".
#include "commands/conversion/hex_views.h"
#include "commands/conversion/width_conversion.h"
#include "commands/frame/table_rows.h"

namespace trelvo2::commands {
namespace {

// Hands on the context's output, so when one is set the dump goes there in pieces and the document
// keeps its text.
CommandResult runHexDump(CommandContext& context) {
  hexDump(context.doc, context.session, context.progress, context.output);
  return {};
}

CommandResult runHexUnderLines(CommandContext& context) {
  hexUnderLines(context.doc, context.progress);
  return {};
}

}  // namespace

// Appends one row per command. Each row gives the CLI name, the main window's handler, and one
// main-menu item with its identifier, caption and hint.
void addCodeRows(std::vector<CommandDecl>& table) {
  // This is the only row here without a stream. The dump reads the current file named in the
  // session, not the document's text.
  table.push_back({.name = "hex-dump",
                   .handler = "Mdump1Click",
                   .mainItems = {{"Mdump1a", "標準表示", "１６進表示を標準で表示します。"}},
                   .run = runHexDump});
  // Takes no parameters, so the context is narrowed to the document and the progress port.
  table.push_back({.name = "hex-under-lines",
                   .handler = "Mdump1bClick",
                   .mainItems = {{"Mdump1b", "行下表示", "行の下に表示します。"}},
                   .run = runHexUnderLines,
                   .stream = linesStream()});
  table.push_back({.name = "half-to-full",
                   .handler = "Mhanktozen1Click",
                   .mainItems = {{"Mhanktozen1", "半角->全角(&Z)", "半角を全角に変換します。"}},
                   .run = noParams<halfToFull>,
                   .stream = linesStream()});
  table.push_back({.name = "full-to-half",
                   .handler = "Mzentohank1Click",
                   .mainItems = {{"Mzentohank1", "全角->半角(&H)", "全角を半角に変換します。"}},
                   .run = noParams<fullToHalf>,
                   .stream = linesStream()});
  // This is the only row here with a guard, which requires non-empty text. halfKanaToFull also
  // swallows any conversion error and leaves the document unchanged.
  table.push_back(
      {.name = "half-kana-to-full",
       .handler = "Mhkanatozkana1Click",
       .mainItems = {{"Mhkanatozkana1", "半角ｶﾅ->全角カナ(&K)", "半角ｶﾅ->全角カナに変換します。"}},
       .frame = {.guard = Frame::Guard::NonEmptyText},
       .run = noParams<halfKanaToFull>,
       .stream = linesStream()});
  // This is the only row here that asks for the busy cursor. Like the other width rows, it runs
  // through noParams and gets a line stream.
  table.push_back({.name = "wide-blanks-to-blanks",
                   .handler = "M2byteto1bytenull1Click",
                   .mainItems = {{"M2byteto1bytenull1", "2バイト空白->1バイト(&B)",
                                  "2ﾊﾞｲﾄ空白->1ﾊﾞｲﾄに変換します。"}},
                   .frame = {.busyCursor = true},
                   .run = noParams<wideBlanksToBlanksInLines>,
                   .stream = linesStream()});
}

}  // namespace trelvo2::commands
