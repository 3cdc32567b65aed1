#include "commands/hex_views.h"

#include "codes/hex_dump.h"
#include "core/file_facts.h"
#include "core/file_io.h"
#include "core/line_list.h"

namespace trelvo2::commands {
namespace {

constexpr std::string_view kCaption = "16進表示中";
constexpr std::string_view kLabel = "16進表示中．．．";
// Bytes between two looks at the port: whole rows, a few milliseconds of work.
constexpr std::size_t kChunk = kHexRowBytes * 4096;

}  // namespace

void hexDump(TextBuffer& doc, const Session& session, ProgressPort& progress) {
  const std::string& path = session.OpenDialog1.FileName;
  if (path.empty() || !fileFacts(path)) return;
  // Read before the document is cleared: a file that fails to read leaves the document.
  const std::string bytes = readWholeFile(path);
  LongWork work(progress, doc, kCaption, kLabel, bytes.size());
  std::string out;
  if (work.advance(0)) {
    out.reserve((bytes.size() / kHexRowBytes + 4) * (13 + 3 * kHexRowBytes));
    out.append("\r\n");
    for (const std::string_view ruler : kHexRuler) out.append(ruler).append("\r\n");
    std::size_t done = 0;
    while (done < bytes.size() && work.advance(done)) {
      const std::size_t n = std::min(kChunk, bytes.size() - done);
      appendHexRows(out, done / kHexRowBytes + 1, std::string_view(bytes).substr(done, n));
      done += n;
    }
    // A stop comes between whole rows, so the row pending then is empty; it is still written
    // when the file's size is no multiple of sixteen, and an empty file gets its one row.
    if (done < bytes.size() && bytes.size() % kHexRowBytes != 0) {
      appendHexRow(out, done / kHexRowBytes + 1, {});
    }
    if (bytes.empty()) appendHexRow(out, 1, {});
  }
  doc.WriteRewritten(TextBuffer::Rewrite::Rebuild, std::move(out));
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
