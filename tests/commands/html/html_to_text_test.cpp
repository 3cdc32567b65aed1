// HTML to text: where a stop leaves the document, and the scan against a plain reading of its
// rules on long, varied input, where the buffer's search marks and reclaiming come into play.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "commands/frame/progress.h"
#include "commands/html/html_scan.h"
#include "commands/html/html_to_text.h"
#include "core/cp932.h"
#include "core/line_list.h"

namespace trelvo2::commands {
namespace {

// Says "go on" k times, then "stop"; counts whether the stop request was to be kept.
class StopAfter : public ProgressPort {
 public:
  explicit StopAfter(int k) : k_(k) {}
  int kept = 0;
  void start(std::string_view, std::string_view, std::uint64_t) override {}
  bool advance(std::uint64_t) override { return k_-- > 0; }
  void finish() override {}
  void keepStopRequest() override { ++kept; }

 private:
  int k_;
};

const std::string kStopLine = cp932::fromUtf8("中断しました！") + "\r\n";

TEST(HtmlToText, AStopLeavesWhatWasDoneSoFar) {
  // Three source lines, then a check after the scan, one after each of the seven entities
  // and one at the end: twelve chances to stop.
  const std::string input = "<p>a&amp;b\r\nc<br>d\r\ne";
  const std::string scanned = "\r\na&amp;bc\r\nde\r\n";
  const std::string decoded = "\r\na&bc\r\nde\r\n";
  const std::string finished = "\r\n\r\na&bc\r\nde\r\n";
  const std::vector<std::pair<int, std::string>> cases = {
      {0, kStopLine},           {1, "\r\n" + kStopLine},   {2, "\r\na&amp;bc\r\n" + kStopLine},
      {3, scanned + kStopLine},  // the rest of the buffer is out before the check
      {5, scanned + kStopLine},  // "&lt;" and "&gt;" are not there
      {6, decoded + kStopLine}, {10, decoded + kStopLine}, {11, finished + kStopLine},
      {12, finished},
  };
  for (const auto& [k, expected] : cases) {
    TextBuffer doc;
    doc.SetText(input);
    StopAfter port(k);
    htmlToText(doc, port);
    EXPECT_EQ(doc.Text(), expected) << k;
    EXPECT_EQ(port.kept, k < 12 ? 1 : 0) << k;
  }
}

TEST(HtmlToText, CleanUpsTreatTheStopLineAsText) {
  TextBuffer doc;
  doc.SetText("\t a<br><br>\r\nb");
  StopAfter port(1);
  htmlToTextTabsBlanksEmpty(doc, port);
  EXPECT_EQ(doc.Text(), "a\r\n" + kStopLine);
}

TEST(HtmlToText, CaretAndFlagAfterTheRun) {
  TextBuffer doc;
  doc.SetText("<title>T</title>x&lt;<br>y");
  doc.SetModified(false);
  SilentProgress port;
  htmlToText(doc, port);
  EXPECT_EQ(doc.Text(), "T\r\n\r\nx<\r\ny\r\n");
  EXPECT_EQ(doc.SelStart(), 5);  // after the inserted empty line
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());

  doc.SetText("<b></b>");
  htmlToText(doc, port);
  EXPECT_EQ(doc.Text(), "");
  EXPECT_FALSE(doc.Modified());  // the document was cleared and nothing added
}

// The rules read as plainly as they are written, searching the buffer from its start each time.
std::string referenceScan(std::string_view source) {
  std::string out;
  std::string buf;
  bool pre = false;
  forEachSplitLine(source, [&](std::string_view line) {
    buf += line;
    const auto open = buf.find("<!--");
    const auto close = buf.find("-->");
    if (open != std::string::npos && close != std::string::npos && close >= open) {
      buf.erase(open, close + 3 - open);
    }
    for (;;) {
      const auto lt = buf.find('<');
      const auto gt = buf.find('>');
      if (lt == std::string::npos || gt == std::string::npos) break;
      if (gt < lt) {
        buf.erase(0, gt + 1);
        continue;
      }
      std::string name = buf.substr(lt + 1, gt - lt - 1);
      for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
      static const std::vector<std::string> exact = {
          "BR", "P",           "/P",     "/TR",      "/TD", "LI",     "/DL",
          "OL", "/BLOCKQUOTE", "/TITLE", "/ADDRESS", "FN",  "/CENTER"};
      const bool rule = name.starts_with("HR");
      if (rule || name.starts_with("/H") || std::ranges::count(exact, name) > 0) {
        out += buf.substr(0, lt) + "\r\n";
        buf.erase(0, gt + 1);
        if (name == "LI") buf.insert(0, "\x81\x45");
        if (name == "OL") buf.insert(0, "#.");
        if (rule) buf.insert(0, std::string(60, '-') + "\r\n");
      } else {
        buf.erase(lt, gt - lt + 1);
      }
      if (name == "PRE") pre = true;
      if (name == "/PRE") pre = false;
    }
    if (pre) {
      out += buf + "\r\n";
      buf.clear();
    }
  });
  if (!buf.empty()) out += buf + "\r\n";
  return out;
}

std::string scan(std::string_view source) {
  std::string out;
  HtmlScan html(out, source.size());
  forEachSplitLine(source, [&](std::string_view line) { html.feed(line); });
  html.finish();
  return out;
}

TEST(HtmlScan, AgreesWithThePlainReadingOfItsRules) {
  const std::vector<std::string> pieces = {
      "<br>",   "<BR>",  "<p>", "</P>", "<li>", "<ol>",     "<hr>",     "<Hr size=1>", "<pre>",
      "</pre>", "</h1>", "<b>", "</b>", "<!--", "-->",      "<",        ">",           "-",
      "--",     "a",     "bc",  " ",    "\t",   "\x81\x45", "\x95\x5c", "&amp;"};
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> shortLength(0, 12);
  for (int round = 0; round < 32; ++round) {
    std::string source;
    const int lines = round < 30 ? 50 : 4;
    for (int i = 0; i < lines; ++i) {
      // Later rounds have a few very long lines, whose dead bytes the buffer gives back.
      const int length = round < 30 ? shortLength(random) : 25000 + shortLength(random);
      for (int j = 0; j < length; ++j) source += pieces[piece(random)];
      source += (i % 7 == 3) ? "\n" : "\r\n";
    }
    ASSERT_EQ(scan(source), referenceScan(source)) << "round " << round;
  }
  auto repeat = [](std::string_view s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  const std::vector<std::string> shaped = {
      // A rule puts the buffer's front inside its spare room, then removed tags leave a wide
      // gap behind the text kept: the next line gives the dead bytes back.
      "<hr>" + repeat("a<b>", 30000) + "\r\nx<br>y\r\nz",
      // A comment open over many lines, whose close comes after many stray ">".
      repeat("t", 100000) + "<!--\r\n" + repeat("u>\r\n", 2000) + "-->v<br>w",
  };
  for (const std::string& source : shaped) {
    EXPECT_EQ(scan(source), referenceScan(source));
  }
}

}  // namespace
}  // namespace trelvo2::commands
