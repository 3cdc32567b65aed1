#include "commands/lines/line_numbers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "commands/frame/doc_lines.h"
#include "commands/frame/line_rewrite.h"

namespace trelvo2::commands {
namespace {

constexpr std::size_t kMaxPadding = 32;  // a longer zero run pads nothing

// A decimal counter kept as text, right-aligned in its width and filled with blanks, counting
// down from the line count, so that numbering the lines from the last costs no conversion.
class BlankPaddedCountdown {
 public:
  explicit BlankPaddedCountdown(std::size_t from) : digits_(std::to_string(from)) {}
  std::string_view value() const { return digits_; }
  void down() {
    std::size_t i = digits_.size() - 1;
    while (i > 0 && digits_[i] == '0') digits_[i--] = '9';
    --digits_[i];
    // A leading digit that became 0 turns into padding; the last digit always stays.
    if (digits_[i] == '0' && i + 1 < digits_.size() && (i == 0 || digits_[i - 1] == ' ')) {
      digits_[i] = ' ';
    }
  }

 private:
  std::string digits_;
};

std::size_t decimalWidth(std::size_t n) {
  std::size_t width = 1;
  for (; n >= 10; n /= 10) ++width;
  return width;
}

void appendSerial(std::string& out, std::int64_t value, std::size_t padding) {
  if (value < 0) out.push_back('-');
  const std::string digits = std::to_string(value < 0 ? -value : value);
  if (padding <= kMaxPadding && digits.size() < padding) out.append(padding - digits.size(), '0');
  out.append(digits);
}

}  // namespace

void numberLines(TextBuffer& doc, NumberPlace place, char separator) {
  const std::string& text = doc.Text();
  if (text.empty()) return;
  const std::size_t count = lineCount(text);
  const Pos growth = static_cast<Pos>(count * (decimalWidth(count) + 1)) + finalBreakGrowth(text);
  BlankPaddedCountdown number(count);
  growLinesFromBack(doc, growth, [&](std::string_view line, BackWriter& out) {
    out.putBreak();
    if (place == NumberPlace::LineStart) {
      out.put(line);
      out.put(std::string_view(&separator, 1));
      out.put(number.value());
    } else {
      out.put(number.value());
      out.put(std::string_view(&separator, 1));
      out.put(line);
    }
    number.down();
  });
}

std::size_t appendNumberedLines(std::string_view lines, std::size_t first, std::size_t count,
                                NumberPlace place, char separator, std::string& out) {
  const std::size_t width = decimalWidth(count);
  std::size_t number = first;
  forEachLine(lines, [&](std::string_view line) {
    char digits[24];
    const std::size_t size = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
    const auto putNumber = [&] {
      if (size < width) out.append(width - size, ' ');
      out.append(digits, size);
    };
    if (place == NumberPlace::LineStart) {
      putNumber();
      out.push_back(separator);
      out.append(line);
    } else {
      out.append(line);
      out.push_back(separator);
      putNumber();
    }
    out.append("\r\n", 2);
    ++number;
  });
  return number;
}

void addSerialNumbers(TextBuffer& doc, std::string_view pattern, int start) {
  const int count = doc.Lines().Count();
  int first = 0;
  int last = count - 1;
  if (doc.SelLength() >= 1) {
    first = doc.LineFromChar(doc.SelStart());
    // A selection that ends after the final break ends on no line: the last line closes it.
    last = std::min(doc.LineFromChar(doc.SelStart() + doc.SelLength()), count - 1);
  }
  if (last < first) return;
  const std::size_t zeros = pattern.size() - (pattern.find_last_not_of('0') + 1);
  const std::string_view prefix = pattern.substr(0, pattern.size() - zeros);

  const Pos from = doc.LineIndex(first);
  const Pos to = doc.LineIndex(last) + static_cast<Pos>(doc.Lines()[last].size());
  const std::string_view text = doc.Text();
  const std::string_view range =
      text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  // The new text is built once and written in one go, since each line write would move the
  // whole rest of the text; the caret ends after the last numbered line, as line writes leave it.
  std::string out;
  out.reserve(text.size() + static_cast<std::size_t>(last - first + 1) * (prefix.size() + 14));
  out.append(text.substr(0, static_cast<std::size_t>(from)));
  std::int64_t serial = start;
  bool firstLine = true;
  const auto numberLine = [&](std::string_view line) {
    if (!firstLine) out.append("\r\n", 2);
    firstLine = false;
    out.append(prefix);
    appendSerial(out, serial++, zeros);
    out.push_back(' ');
    out.append(line);
  };
  // The range's last line ends at `to`, so a final empty line inside it is numbered too.
  forEachLine(range, numberLine);
  if (range.empty() || range.ends_with("\r\n")) numberLine({});
  const auto caret = static_cast<Pos>(out.size());
  out.append(text.substr(static_cast<std::size_t>(to)));
  doc.WriteRewritten(TextBuffer::Rewrite::WholeText, std::move(out));
  doc.SetSelStart(caret);
}

}  // namespace trelvo2::commands
