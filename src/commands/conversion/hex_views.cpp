#include "commands/conversion/hex_views.h"

#include <algorithm>

#include "codes/hex_dump.h"
#include "core/file_chunks.h"
#include "core/file_facts.h"
#include "core/line_list.h"

namespace trelvo2::commands {
namespace {

constexpr std::string_view kCaption = "16進表示中";
constexpr std::string_view kLabel = "16進表示中．．．";
// Bytes between two looks at the port: whole rows, a few milliseconds of work.
constexpr std::size_t kChunk = kHexRowBytes * 4096;

}  // namespace

void hexDump(TextBuffer& doc, const Session& session, ProgressPort& progress, TextSink* output) {
  const std::string& path = session.OpenDialog1.FileName;
  if (path.empty() || !fileFacts(path)) return;
  // Opened before the document is cleared: a file that cannot be read leaves the document.
  FileChunks file(path);
  const std::uint64_t size = file.size();
  LongWork work(progress, doc, kCaption, kLabel, size);
  // The dump is several times the file: it goes to the output a chunk at a time where there is
  // one, and is otherwise made whole for the document.
  std::string out;
  if (!output) out.reserve((size / kHexRowBytes + 4) * (13 + 3 * kHexRowBytes));
  const auto handOver = [&] {
    if (!output) return;
    output->write(out);
    out.clear();
  };
  if (work.advance(0)) {
    out.append("\r\n");
    for (const std::string_view ruler : kHexRuler) out.append(ruler).append("\r\n");
    std::uint64_t done = 0;
    while (done < size && work.advance(done)) {
      const std::string_view bytes = file.next(std::min<std::uint64_t>(kChunk, size - done));
      if (bytes.empty()) break;  // the file became shorter
      appendHexRows(out, done / kHexRowBytes + 1, bytes);
      done += bytes.size();
      handOver();
    }
    // A stop comes between whole rows, so the row pending then is empty; it is still written
    // when the file's size is no multiple of sixteen, and an empty file gets its one row.
    if (work.stopped() && size % kHexRowBytes != 0) appendHexRow(out, done / kHexRowBytes + 1, {});
    if (size == 0) appendHexRow(out, 1, {});
  }
  if (output) {
    handOver();
  } else {
    doc.WriteRewritten(TextBuffer::Rewrite::Rebuild, std::move(out));
  }
  work.finish();
}

void hexUnderLines(TextBuffer& doc, ProgressPort& progress) {
  LongWork work(progress, doc, kCaption, kLabel, doc.Text().size());
  // The text is taken out before pending events run between the chunks.
  std::string text;
  doc.RewriteInPlace(TextBuffer::Rewrite::Rebuild, [&](std::string& bytes) { text.swap(bytes); });
  std::string out;
  out.reserve(text.size() * 3 + 64);
  std::uint64_t read = 0;
  std::uint64_t sinceLook = kChunk;
  bool going = true;
  forEachSplitLine(text, [&](std::string_view line) {
    if (!going) return;
    if (sinceLook >= kChunk) {
      if (!(going = work.advance(read))) return;
      sinceLook = 0;
    }
    appendHexUnderLine(out, line);
    read += line.size() + 2;
    sinceLook += line.size() + 2;
  });
  if (going) work.advance(text.size());
  doc.WriteRewritten(TextBuffer::Rewrite::Rebuild, std::move(out));
  work.finish();
}

}  // namespace trelvo2::commands
