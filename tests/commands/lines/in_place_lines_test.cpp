// The line rewrites done in the text's own storage, from the back or with byte-kind masks, checked
// against plain character walks on many lines of mixed bytes, and the line walk from the back
// against the walk from the front.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "commands/frame/doc_lines.h"
#include "commands/lines/column_insertion.h"
#include "commands/lines/line_numbers.h"
#include "commands/lines/line_reversal.h"
#include "core/sjis.h"

namespace trelvo2::commands {
namespace {

// Lines of bytes that make character starts hard to tell: lead bytes whose trail is a lead byte
// too, lone lead bytes before a break or a blank, ASCII letters that are trail bytes, lone CR and
// LF, and empty lines; the text may or may not end with a break.
std::string mixedText(unsigned seed) {
  static const std::string kBytes = std::string("\x81\x88\x9f\xe0\xfc\x82\xa0\x40\x7e\x7f\x80") +
                                    "Aa \t\r\n" + std::string("\x00\xfd", 2);
  std::mt19937 random(seed);
  std::string text;
  const int lines = 1 + static_cast<int>(random() % 40);
  for (int line = 0; line < lines; ++line) {
    const auto length = random() % 30;
    for (unsigned k = 0; k < length; ++k) text.push_back(kBytes[random() % kBytes.size()]);
    if (line + 1 < lines || random() % 2 == 0) text += "\r\n";
  }
  return text;
}

std::vector<std::string> forwardLines(std::string_view text) {
  std::vector<std::string> lines;
  forEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// The characters of line from its start, as the rules of the commands count them.
std::vector<std::size_t> charStarts(std::string_view line) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < line.size(); at += sjis::charLength(line, at)) {
    starts.push_back(at);
  }
  return starts;
}

bool startsAt(std::string_view line, std::size_t at) {
  const std::vector<std::size_t> starts = charStarts(line);
  return at >= line.size() || std::find(starts.begin(), starts.end(), at) != starts.end();
}

std::string brokenAt(std::string_view text, std::size_t width, std::string_view pieceEnd) {
  std::string out;
  for (std::string_view line : forwardLines(text)) {
    while (line.size() > width) {
      const std::size_t piece = startsAt(line, width) ? width : width > 1 ? width - 1 : 2;
      if (piece == line.size()) break;
      out.append(line.substr(0, piece)).append(pieceEnd).append("\r\n");
      line.remove_prefix(piece);
    }
    out.append(line).append("\r\n");
  }
  return out;
}

std::string insertedAt(std::string_view text, std::size_t column, std::string_view inserted) {
  std::string out;
  for (const std::string& line : forwardLines(text)) {
    std::size_t at = line.size();
    if (line.size() > column) at = startsAt(line, column - 1) ? column - 1 : column - 2;
    out.append(line.substr(0, at));
    if (at < line.size()) out.append(inserted).append(line.substr(at));
    out.append("\r\n");
  }
  return out;
}

std::string reversed(std::string_view text) {
  std::string out;
  for (const std::string& line : forwardLines(text)) {
    const std::vector<std::size_t> starts = charStarts(line);
    for (std::size_t k = starts.size(); k-- > 0;) {
      out.append(line.substr(starts[k],
                             (k + 1 < starts.size() ? starts[k + 1] : line.size()) - starts[k]));
    }
    out.append("\r\n");
  }
  return out;
}

TEST(InPlaceLines, BackwardWalkGivesTheSameLinesAndLineStarts) {
  const std::string cases[] = {
      "",          "a",        "\r\n",         "a\r\n\r\n",    "a\rb\nc",
      "a\r\n\r",   "\n\r\n\r", "\r\r\n\n\r\n", "ab\r\ncd\r\n", mixedText(1),
      mixedText(2)};
  for (const std::string& text : cases) {
    std::vector<std::string> backward;
    forEachLineBackward(text, [&](std::string_view line) { backward.emplace_back(line); });
    const std::vector<std::string> forward = forwardLines(text);
    EXPECT_EQ(std::vector<std::string>(backward.rbegin(), backward.rend()), forward) << text;
    TextBuffer doc;
    doc.SetText(text);
    for (std::size_t at = 0; at <= text.size(); ++at) {
      EXPECT_EQ(static_cast<Pos>(lineStartBefore(text, at)),
                doc.LineIndex(doc.LineFromChar(static_cast<Pos>(at))))
          << text << " at " << at;
    }
  }
}

TEST(InPlaceLines, ColumnRewritesAndReversalFollowTheCharacterWalk) {
  for (unsigned seed = 0; seed < 200; ++seed) {
    const std::string text = mixedText(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const int column : {1, 2, 3, 4, 7}) {
      const auto width = static_cast<std::size_t>(column);
      TextBuffer broken;
      broken.SetText(text);
      breakAtColumn(broken, column, "-");
      EXPECT_EQ(broken.Text(), brokenAt(text, width, "-")) << "column " << column;
      TextBuffer inserted;
      inserted.SetText(text);
      insertAtColumn(inserted, column, "XY");
      EXPECT_EQ(inserted.Text(), insertedAt(text, width, "XY")) << "column " << column;
    }
    TextBuffer reversal;
    reversal.SetText(text);
    reverseLines(reversal);
    EXPECT_EQ(reversal.Text(), reversed(text));
  }
}

TEST(InPlaceLines, NumbersKeepTheirWidthAcrossEveryCarry) {
  std::string text;
  for (int line = 0; line < 1000; ++line) text += "x\r\n";
  TextBuffer doc;
  doc.SetText(text);
  numberLines(doc, NumberPlace::LineStart, ' ');
  const std::vector<std::string> lines = forwardLines(doc.Text());
  ASSERT_EQ(lines.size(), 1000U);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string number = std::to_string(k + 1);
    EXPECT_EQ(lines[k], std::string(4 - number.size(), ' ') + number + " x");
  }
}

}  // namespace
}  // namespace trelvo2::commands
