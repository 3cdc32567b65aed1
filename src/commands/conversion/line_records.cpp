/*
 * Joins the document's lines into records in one pass: each line becomes a quoted field, fields
 * are separated by the delimiter, and a CR LF follows every k lines. The result then replaces the
 * document as its line list. hexDelimiter turns a typed number into the one delimiter byte.
 */
#include "commands/conversion/line_records.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "commands/frame/doc_lines.h"
#include "core/error.h"

namespace trelvo2::commands {

void linesToRecords(TextBuffer& doc, std::string_view quote, std::string_view delimiter, int k) {
  if (k == 0) throw Error("１レコードの行数は 0 以外の整数を入力して下さい");
  const std::int64_t size = std::llabs(k);
  const std::string& text = doc.Text();
  std::string out;
  const std::size_t lines = lineCount(text);
  // Each line can add two quotes and one delimiter; the extra 2 leaves room for a final CR LF.
  out.reserve(text.size() + lines * (2 * quote.size() + delimiter.size()) + 2);
  // The record is built at the end of out; it is empty while out has not grown past its start.
  std::size_t recordStart = 0;
  std::int64_t n = 0;
  forEachLine(text, [&](std::string_view line) {
    if (out.size() > recordStart) out.append(delimiter);
    out.append(quote).append(line).append(quote);
    if (++n == size) {
      out.append("\r\n", 2);
      recordStart = out.size();
      n = 0;
    }
  });
  // A short last record still gets its break: with k = 3 and 7 lines, the seventh line ends here.
  if (n != 0) out.append("\r\n", 2);
  doc.WriteRewritten(TextBuffer::Rewrite::LineList, std::move(out));
}

char hexDelimiter(int value) {
  const auto byte = static_cast<unsigned char>(value & 0xFF);
  if (byte == 0) throw Error("区切り文字に 00 (NUL) は使えません");
  return static_cast<char>(byte);
}

}  // namespace trelvo2::commands
