#include "commands/html/html_to_text.h"

#include <string>
#include <string_view>

#include "commands/deletion/blank_deletion.h"
#include "commands/frame/progress.h"
#include "commands/html/html_entities.h"
#include "commands/html/html_scan.h"
#include "core/line_list.h"

namespace trelvo2::commands {
namespace {

constexpr std::string_view kCaption = "html->テキスト";
constexpr std::string_view kLabel = "htmlをテキストに変換中．．．";

std::uint64_t countLines(std::string_view text) {
  std::uint64_t count = 0;
  forEachSplitLine(text, [&](std::string_view) { ++count; });
  return count;
}

// The document's text, leaving the document as Lines.Clear does, without a copy.
std::string takeText(TextBuffer& doc) {
  std::string taken;
  doc.RewriteInPlace(TextBuffer::Rewrite::Rebuild, [&](std::string& bytes) { taken.swap(bytes); });
  return taken;
}

// The lines the scan outputs, or those it output before a stop.
std::string scanLines(std::string_view source, LongWork& work) {
  std::string out;
  out.reserve(source.size() + 2);  // rarely outgrown: only rules and lone CR or LF breaks add
  HtmlScan scan(out, source.size());
  std::uint64_t done = 0;
  bool going = true;
  forEachSplitLine(source, [&](std::string_view line) {
    if (!going || !(going = work.advance(done))) return;
    scan.feed(line);
    ++done;
  });
  if (going) scan.finish();
  return out;
}

}  // namespace

void htmlToText(TextBuffer& doc, ProgressPort& progress) {
  if (doc.GetTextLen() == 0) return;  // a document without lines
  const std::uint64_t lines = countLines(doc.Text());
  LongWork work(progress, doc, kCaption, kLabel, lines);
  work.keepStopRequest();
  // The document is emptied before the scan, which reads the text taken from it: pending events
  // run between the lines, and nothing they do to the document can reach the source.
  const std::string source = takeText(doc);
  std::string text = scanLines(source, work);
  const bool hasLines = !text.empty();
  // Each pass is a chance to stop; a stop keeps the entities decoded so far. The document
  // takes the text in one write, which leaves it as writing each step would.
  bool going = work.advance(lines);
  if (going && hasLines) {
    for (const HtmlEntity& entity : kHtmlEntities) {
      decodeEntity(text, entity);
      if (!(going = work.advance(lines))) break;
    }
  }
  doc.WriteRewritten(TextBuffer::Rewrite::Rebuild, std::move(text));
  if (going) {
    // The first line, a title as a rule, is set apart.
    if (hasLines) doc.Lines().Insert(1, "");
    work.advance(lines);
  }
  work.finish();
}

void htmlToTextTabsBlanksEmpty(TextBuffer& doc, ProgressPort& progress) {
  htmlToText(doc, progress);
  deleteAllTabs(doc);
  trimLineStarts(doc);
  deleteEmptyLines(doc);
}

void htmlToTextTabsEmpty(TextBuffer& doc, ProgressPort& progress) {
  htmlToText(doc, progress);
  deleteAllTabs(doc);
  deleteEmptyLines(doc);
}

void htmlToTextEmpty(TextBuffer& doc, ProgressPort& progress) {
  htmlToText(doc, progress);
  deleteEmptyLines(doc);
}

}  // namespace trelvo2::commands
