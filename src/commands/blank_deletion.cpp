#include "commands/blank_deletion.h"

#include <cstring>
#include <string>
#include <string_view>

#include "commands/line_rewrite.h"
#include "core/sjis.h"

namespace trelvo2::commands {
namespace {

constexpr unsigned char kBlank = 0x20;
constexpr std::string_view kWideBlank = "\x81\x40";

// Appends the bytes of s but any byte equal to c.
void appendWithoutByte(std::string& out, std::string_view s, char c) {
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    const char* hit =
        static_cast<const char*>(std::memchr(p, c, static_cast<std::size_t>(end - p)));
    const char* stop = hit ? hit : end;
    out.append(p, static_cast<std::size_t>(stop - p));
    p = stop + (hit ? 1 : 0);
  }
}

// Bytes of s without any CR LF pair; lone CR and LF stay.
std::string withoutCrLf(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t copied = 0;
  for (std::size_t lf = s.find('\n'); lf != std::string_view::npos; lf = s.find('\n', lf + 1)) {
    if (lf > copied && s[lf - 1] == '\r') {
      out.append(s.substr(copied, lf - 1 - copied));
      copied = lf + 1;
    }
  }
  out.append(s.substr(copied));
  return out;
}

// The length a line keeps after its trailing blanks go: while its last character is a 1-byte or
// 2-byte blank, drop a final 2-byte blank, then every final byte of 0x20 or less. A final TAB
// therefore stops the trim before it starts.
std::size_t trimmedEndLength(std::string_view line) {
  if (line.empty()) return 0;
  const auto last = static_cast<unsigned char>(line.back());
  if (last != kBlank && last != 0x40) return line.size();
  // Bytes below 0x40 are never part of a double-byte character, so character starts are known
  // right after the last of them before the trailing run of blank-like bytes.
  std::size_t run = line.size();
  while (run > 0) {
    const auto b = static_cast<unsigned char>(line[run - 1]);
    if (b > kBlank && b != 0x81 && b != 0x40) break;
    --run;
  }
  std::size_t sync = run;
  while (sync > 0 && static_cast<unsigned char>(line[sync - 1]) >= 0x40) --sync;
  // Start of the trailing run of characters that are all 2-byte blanks or bytes up to 0x20.
  std::size_t tail = line.size();
  for (std::size_t i = sync; i < line.size();) {
    const std::size_t len = sjis::charLength(line, i);
    const bool blankLike =
        len == 2 ? sjis::isWideBlankAt(line, i) : static_cast<unsigned char>(line[i]) <= kBlank;
    if (!blankLike) {
      tail = line.size();
    } else if (tail == line.size()) {
      tail = i;
    }
    i += len;
  }
  // Inside the tail a 0x40 byte can only be the second byte of a 2-byte blank.
  std::size_t end = line.size();
  for (;;) {
    if (end <= tail) break;
    const auto b = static_cast<unsigned char>(line[end - 1]);
    if (b == 0x40) {
      end -= 2;
    } else if (b != kBlank) {
      break;
    }
    while (end > tail && static_cast<unsigned char>(line[end - 1]) <= kBlank) --end;
  }
  return end;
}

std::string_view trimStart(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) == kBlank) ++i;
  while (sjis::isWideBlankAt(line, i)) i += 2;
  return line.substr(i);
}

std::string_view trimLeadingTabs(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == '\t') ++i;
  return line.substr(i);
}

}  // namespace

void deleteEmptyLines(TextBuffer& doc) {
  if (doc.Text().empty()) return;
  LineList kept;
  kept.reserve(doc.Text().size());
  forEachSplitLine(doc.Text(), [&](std::string_view line) {
    if (!line.empty()) kept.add(line);
  });
  rebuildLines(doc, std::move(kept));
}

void trimLineStarts(TextBuffer& doc) {
  if (doc.Text().empty()) return;
  rewriteLines(doc, [](std::string_view line, LineList& out) { out.add(trimStart(line)); });
}

void trimLineEnds(TextBuffer& doc) {
  if (doc.Text().empty() || doc.Lines().Count() == 0) return;
  rewriteLines(doc, [](std::string_view line, LineList& out) {
    out.add(line.substr(0, trimmedEndLength(line)));
  });
}

void deleteAllBlanks(TextBuffer& doc) {
  if (doc.Text().empty()) return;
  std::string out;
  out.reserve(doc.Text().size());
  appendWithoutByte(out, doc.Text(), ' ');
  doc.SetText(std::move(out));
}

void deleteAllWideBlanks(TextBuffer& doc) {
  if (doc.Text().empty()) return;
  const std::string_view text = doc.Text();
  std::string out;
  out.reserve(text.size());
  sjis::CharStartTracker starts(text);
  std::size_t copied = 0;
  for (std::size_t at = text.find(kWideBlank); at != std::string_view::npos;
       at = text.find(kWideBlank, at)) {
    if (starts.isCharStart(at)) {
      out.append(text, copied, at - copied);
      copied = at + kWideBlank.size();
      at = copied;
    } else {
      ++at;
    }
  }
  out.append(text.substr(copied));
  doc.SetText(std::move(out));
}

void deleteAllTabs(TextBuffer& doc) {
  // A TAB is never part of a line break, so dropping every TAB from the text and ending the last
  // line gives the same lines as rewriting each line, in one pass.
  const std::string& text = doc.Text();
  const int count = doc.Lines().Count();
  const bool lastLineOpen = !text.empty() && !(text.size() >= 2 && text.ends_with("\r\n"));
  std::string joined;
  joined.reserve(text.size() + 2);
  appendWithoutByte(joined, text, '\t');
  if (lastLineOpen) joined.append("\r\n");
  doc.Lines().Assign(LineList::fromJoined(std::move(joined), static_cast<std::size_t>(count)));
}

void deleteLeadingTabs(TextBuffer& doc) {
  rewriteLines(doc, [](std::string_view line, LineList& out) { out.add(trimLeadingTabs(line)); });
}

void deleteLineBreaks(TextBuffer& doc) {
  doc.Lines().BeginUpdate();
  if (doc.SelLength() > 0) {
    doc.SetSelText(withoutCrLf(doc.SelText()));
  } else {
    doc.SetText(withoutCrLf(doc.Text()));
  }
  doc.Lines().EndUpdate();
}

}  // namespace trelvo2::commands
